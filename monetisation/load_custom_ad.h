// The framed picture under the toolbar that promotes another game; a tap opens its store page.
// The cross-promotion banner: at start it downloads the promotion list, draws one of five promoted games by
// weight (never this game), downloads its picture and shows it framed; a tap opens the game's store page.
#pragma once

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/ui.h"

#include <string>

namespace ragbox
{

/// Sits on the banner's object, which carries an image (switched off until a picture is shown) and a
/// button bound to onPictureUrlClick. One pass per run: list, choice, picture; a failure anywhere ends it
/// silently and the banner stays hidden.
class LoadCustomAd : public engine::Behaviour
{
  public:
    static constexpr const char* kTypeName = "LoadCustomAd";

    /// The exact User-Agent header of the list request.
    static constexpr const char* kUserAgent =
        "Mozilla / 5.0(Windows NT 10.0; WOW64) AppleWebKit / 537.36(KHTML, like Gecko) Chrome / 55.0.2883.87 "
        "Safari / 537.36";

    /// Where the promoted picture is shown. Authored.
    engine::Ref<engine::Image> imageToDisplay;
    /// The list's ten text fields: link and picture address of slots 1 to 5.
    std::string urlPic1, imgPic1, urlPic2, imgPic2, urlPic3, imgPic3, urlPic4, imgPic4, urlPic5, imgPic5;
    /// The five weights, percentages of the draws 0 to 99.
    int img1Num = 0, img2Num = 0, img3Num = 0, img4Num = 0, img5Num = 0;
    /// A picture is shown and the banner can be tapped.
    bool loadedImg = false;
    /// The object whose text element is switched on with the picture. Authored.
    engine::Ref<engine::Object> text;
    /// The banner's frame, activated with the picture. Authored.
    engine::Ref<engine::Object> okvir;
    /// The link that a tap opens.
    std::string pressUrl;
    /// The downloaded list.
    std::string textFromWWW;
    /// The list address in use; the Android list to begin with.
    std::string url2;
    /// The list was downloaded.
    bool loadedText = false;

    LoadCustomAd();
    void describe(engine::FieldVisitor& fields) override;
    void operations(engine::OperationTable& ops) override;
    void onStart() override;

    /// Opens pressUrl in the system browser once a picture is shown; before that, nothing.
    void onPictureUrlClick();

  private:
    engine::Routine listRoutine();
    engine::Routine pictureRoutine(std::string pictureAddress, std::string link);
    /// Stores the fields of a pass as they were cut; false when the pass ended early.
    bool storeFields(const std::string& list);
};

} // namespace ragbox
