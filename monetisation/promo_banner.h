// What the two promotion behaviours share: the downloads they make and the banner they switch on.
#pragma once

#include "engine/core/ref.h"
#include "engine/net/http.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/ui.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ragbox
{

/// The parts of a promotion banner, as its behaviour's fields name them.
struct PromoBannerParts
{
    engine::Ref<engine::Image> imageToDisplay; ///< shows the promoted picture
    engine::Ref<engine::Object> text;          ///< its text element is switched on with the picture
    engine::Ref<engine::Object> okvir;         ///< the frame, activated with the picture
};

/// Starts the download of a promotion list: at most 64 KiB in 10 s, with the given extra headers.
std::shared_ptr<engine::Download> downloadPromoList(const engine::Behaviour& from, const std::string& address,
                                                    std::vector<std::pair<std::string, std::string>> headers);
/// Starts the download of a promoted picture: at most 4 MiB in 10 s, no extra header.
std::shared_ptr<engine::Download> downloadPromoPicture(const engine::Behaviour& from,
                                                       const std::string& address);

/// Decodes a downloaded picture and shows it on the banner: a sprite of the picture's own size with its
/// pivot at the lower-left corner in `imageToDisplay`, the text element of `text` and the banner object's own
/// image switched on, the frame activated. False, with nothing changed, when the picture does not decode.
bool showPromoPicture(engine::Behaviour& banner, const PromoBannerParts& parts, const std::string& bytes,
                      const std::string& address);

/// The address of the game's own store page (the world controller's globalGame), or "" without one.
std::string ownStoreAddress(const engine::Behaviour& from);

} // namespace ragbox
