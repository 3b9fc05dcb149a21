// An older promotion banner, in no scene: one promoted game's picture, whose page a tap opens.
// The older, two-slot form of the cross-promotion banner: the first promoted game of its list, or the
// second when the first is this game itself. No weights, no draw, a plain request.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/ui.h"

#include <string>

namespace ragbox
{

/// Sits on a banner's object like LoadCustomAd; its button calls onPictureUrlClick.
class loadPicture : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "loadPicture";

    /// Where the promoted picture is shown. Authored.
    engine::Ref<engine::Image> imageToDisplay;
    /// The list's first four text fields: link and picture address of slots 1 and 2.
    std::string urlPic1, imgPic1, urlPic2, imgPic2;
    /// A picture is shown and the banner can be tapped.
    bool loadedImg = false;
    /// The object whose text element is switched on with the picture. Authored.
    engine::Ref<engine::Object> text;
    /// The banner's frame, activated with the picture. Authored.
    engine::Ref<engine::Object> okvir;
    /// The downloaded list.
    std::string textFromWWW;
    /// The list address in use: the old list, on every platform.
    std::string url2;
    /// The list was downloaded.
    bool loadedText = false;

    loadPicture();
    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    void onStart() override;

    /// Once a picture is shown, opens urlPic1, or urlPic2 when urlPic1 is this game's own store page.
    void onPictureUrlClick();

  private:
    engine::Routine listRoutine();
    engine::Routine pictureRoutine(std::string pictureAddress);
    /// True when slot 1 links to this game itself, so slot 2 stands in.
    bool firstIsSelf() const;
};

} // namespace ragbox
