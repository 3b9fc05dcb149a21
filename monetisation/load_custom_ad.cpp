/*
 * Shows one promotional picture chosen from a downloaded list. onStart settles the list's address
 * and starts listRoutine, which downloads and checks the list, stores its fields, draws a slot by
 * weight and hands that slot's picture and link to pictureRoutine. That routine downloads, decodes
 * and shows the picture, and only then makes the click live through pressUrl and loadedImg. A
 * failure at any step ends the chain quietly.
 */
#include "monetisation/load_custom_ad.h"

#include "engine/core/random.h"
#include "engine/core/utf8.h"
#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "engine/scene/fields.h"
#include "engine/services.h"
#include "monetisation/promo_banner.h"
#include "monetisation/promo_list.h"
#include "monetisation/promo_settings.h"

#include <array>

namespace ragbox
{

namespace
{

// Draws are whole numbers from 0 to 99: the weights act as percentages.
constexpr int kDraws = 100;

} // namespace

// The Android address is the default on every platform; onStart may replace it.
LoadCustomAd::LoadCustomAd() : url2(androidPromoListAddress()) {}

void LoadCustomAd::describe(engine::FieldVisitor& fields)
{
    fields.field("imageToDisplay", imageToDisplay);
    fields.field("urlPic1", urlPic1);
    fields.field("imgPic1", imgPic1);
    fields.field("urlPic2", urlPic2);
    fields.field("imgPic2", imgPic2);
    fields.field("urlPic3", urlPic3);
    fields.field("imgPic3", imgPic3);
    fields.field("urlPic4", urlPic4);
    fields.field("imgPic4", imgPic4);
    fields.field("urlPic5", urlPic5);
    fields.field("imgPic5", imgPic5);
    fields.field("img1Num", img1Num);
    fields.field("img2Num", img2Num);
    fields.field("img3Num", img3Num);
    fields.field("img4Num", img4Num);
    fields.field("img5Num", img5Num);
    fields.field("loadedImg", loadedImg);
    fields.field("text", text);
    fields.field("okvir", okvir);
    fields.field("pressUrl", pressUrl);
    fields.field("textFromWWW", textFromWWW);
    fields.field("url2", url2);
    fields.field("loadedText", loadedText);
}

void LoadCustomAd::operations(engine::OperationTable& ops)
{
    ops.add("onPictureUrlClick", [this] { onPictureUrlClick(); });
}

void LoadCustomAd::onStart()
{
    if (platform().kind() == engine::Platform::Kind::Ios)
    {
        url2 = iosPromoListAddress();
    }
    // Checked after the platform choice, so a non-empty override wins on iOS as well.
    if (const PromoListOverride* override = services().find<PromoListOverride>();
        override && !override->address.empty())
    {
        url2 = override->address;
    }
    routines().start(listRoutine(), *this);
}

void LoadCustomAd::onPictureUrlClick()
{
    // pressUrl is filled only when a picture is shown, so clicks before that open nothing.
    if (loadedImg)
    {
        engine().browser().open(pressUrl);
    }
}

// Copies whatever was cut from the list into the fields, even from an incomplete list; the result
// tells the caller whether it was complete.
bool LoadCustomAd::storeFields(const std::string& list)
{
    const PromoList cut = readPromoList(list, kPromoTextMarkers.size(), kPromoWeightMarkers.size());
    // The order must match kPromoTextMarkers: link, then picture, slot by slot. Text 4 goes to
    // urlPic3 and text 5 to imgPic3. The marker lists may yield no more than the ten texts and
    // five weights that these arrays have room for.
    std::string* texts[] = {&urlPic1, &imgPic1, &urlPic2, &imgPic2, &urlPic3,
                            &imgPic3, &urlPic4, &imgPic4, &urlPic5, &imgPic5};
    int* weights[] = {&img1Num, &img2Num, &img3Num, &img4Num, &img5Num};
    for (std::size_t i = 0; i < cut.texts.size(); ++i)
    {
        *texts[i] = cut.texts[i];
    }
    for (std::size_t i = 0; i < cut.weights.size(); ++i)
    {
        *weights[i] = cut.weights[i];
    }
    return cut.complete;
}

engine::Routine LoadCustomAd::listRoutine()
{
    const std::shared_ptr<engine::Download> download =
        downloadPromoList(*this, url2, {{"User-Agent", kUserAgent}});
    co_await engine::Http::wait(download);
    const engine::HttpResponse& response = download->result();
    // A list that is not UTF-8 is refused before it is kept: every text the game holds goes into the dump.
    if (!response.ok || !engine::isValidUtf8(response.body))
    {
        co_return;
    }
    textFromWWW = response.body;
    loadedText = true;
    // An incomplete list keeps its text and stored fields, with loadedText true, but takes no part
    // in the draw.
    if (!storeFields(textFromWWW))
    {
        co_return;
    }
    const int z = random().range(0, kDraws);
    const std::optional<std::size_t> drawn = chooseSlot({img1Num, img2Num, img3Num, img4Num, img5Num}, z);
    if (!drawn)
    {
        co_return; // the weights leave this draw empty: no banner this run
    }
    const std::array<std::string, 5> links{urlPic1, urlPic2, urlPic3, urlPic4, urlPic5};
    const std::array<std::string, 5> pictures{imgPic1, imgPic2, imgPic3, imgPic4, imgPic5};
    // The slot may differ from the drawn one, so picture and link are both taken by the final
    // index to stay a pair.
    const std::size_t slot = avoidSelfPromotion(*drawn, links, ownStoreAddress(*this));
    routines().start(pictureRoutine(pictures[slot], links[slot]), *this);
}

// Both strings are taken by value because the coroutine outlives listRoutine's local arrays,
// staying suspended over several frames while it downloads and decodes.
engine::Routine LoadCustomAd::pictureRoutine(std::string pictureAddress, std::string link)
{
    const std::shared_ptr<engine::Download> download = downloadPromoPicture(*this, pictureAddress);
    // Looks at the download once per frame and gives the frame back in between, so the game keeps
    // running.
    while (!download->done())
    {
        co_await routines().nextFrame();
    }
    const engine::HttpResponse& response = download->result();
    if (!response.ok)
    {
        co_return;
    }
    // Decoded away from the frame; a decode over its budget is dropped and shows nothing.
    const std::shared_ptr<engine::PictureDecoding> decoding = decodePromoPicture(*this, response.body);
    // Waits only when the decoding has not already finished by the time it is returned.
    if (!decoding->done())
    {
        co_await engine::PictureDecoder::wait(decoding);
    }
    if (!showPromoPicture(*this, {imageToDisplay, text, okvir}, *decoding, pictureAddress))
    {
        co_return; // nothing is shown
    }
    // The link is set together with loadedImg, with no suspension between them, so a click never
    // sees the flag without its address.
    pressUrl = link;
    loadedImg = true;
}

} // namespace ragbox
