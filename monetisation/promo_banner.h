// What the two promotion behaviours share: the downloads they make and the banner they switch on.
#pragma once

#include "engine/core/ref.h"
#include "engine/io/picture_decoder.h"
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

/// Starts decoding a downloaded picture away from the frame (the engine's picture decoder): wait for it with
/// engine::PictureDecoder::wait unless it is done already.
std::shared_ptr<engine::PictureDecoding> decodePromoPicture(const engine::Behaviour& from,
                                                            const std::string& bytes);

/// Shows a decoded picture on the banner: a sprite of the picture's own size with its pivot at the
/// lower-left corner in `imageToDisplay`, the text element of `text` and the banner object's own image
/// switched on, the frame activated. False, with nothing changed, when the decode did not finish within its
/// budget or gave no picture (refused, broken or dropped).
bool showPromoPicture(engine::Behaviour& banner, const PromoBannerParts& parts,
                      const engine::PictureDecoding& decoding, const std::string& address);

/// The address of the game's own store page (the world controller's globalGame), or "" without one.
std::string ownStoreAddress(const engine::Behaviour& from);

} // namespace ragbox
