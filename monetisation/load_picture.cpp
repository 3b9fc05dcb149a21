/*
 * Runs a promotion banner as two chained routines: the first downloads a list and cuts two
 * link-and-picture pairs from it, the second downloads, decodes and shows one of the pictures.
 * Slot 1 is used unless its link is this game's own store address; then slot 2 is. A failure at
 * any stage ends the pass without a retry and leaves loadedImg false, so a tap does nothing.
 */
#include "monetisation/load_picture.h"

#include "engine/core/utf8.h"
#include "engine/engine.h"
#include "engine/scene/fields.h"
#include "engine/services.h"
#include "monetisation/promo_banner.h"
#include "monetisation/promo_list.h"
#include "monetisation/promo_settings.h"

namespace ragbox
{

namespace
{

// Only the link and picture of the first two slots.
constexpr std::size_t kOldTextFields = 4;

} // namespace

loadPicture::loadPicture() : url2(oldPromoListAddress()) {}

void loadPicture::describe(engine::FieldVisitor& fields)
{
    fields.field("imageToDisplay", imageToDisplay);
    fields.field("urlPic1", urlPic1);
    fields.field("imgPic1", imgPic1);
    fields.field("urlPic2", urlPic2);
    fields.field("imgPic2", imgPic2);
    fields.field("loadedImg", loadedImg);
    fields.field("text", text);
    fields.field("okvir", okvir);
    fields.field("textFromWWW", textFromWWW);
    fields.field("url2", url2);
    fields.field("loadedText", loadedText);
}

void loadPicture::operations(engine::OperationTable& ops)
{
    ops.add("onPictureUrlClick", [this] { onPictureUrlClick(); });
}

void loadPicture::onStart()
{
    // Settled before the routine starts, since the routine downloads from url2. An override with
    // an empty address leaves url2 as it was.
    if (const PromoListOverride* override = services().find<PromoListOverride>();
        override && !override->address.empty())
    {
        url2 = override->address;
    }
    routines().start(listRoutine(), *this);
}

bool loadPicture::firstIsSelf() const
{
    // An exact string comparison. Without a world controller the own address is "", so only an
    // empty urlPic1 would match.
    return urlPic1 == ownStoreAddress(*this);
}

void loadPicture::onPictureUrlClick()
{
    if (loadedImg)
    {
        // Worked out again at the tap, not remembered from the download; link and picture agree as
        // long as urlPic1 and the own address have not changed in between.
        engine().browser().open(firstIsSelf() ? urlPic2 : urlPic1);
    }
}

engine::Routine loadPicture::listRoutine()
{
    const std::shared_ptr<engine::Download> download = downloadPromoList(*this, url2, {});
    co_await engine::Http::wait(download);
    const engine::HttpResponse& response = download->result();
    // A list that is not UTF-8 is refused before it is kept: every text the game holds goes into the dump.
    if (!response.ok || !engine::isValidUtf8(response.body))
    {
        co_return;
    }
    textFromWWW = response.body;
    loadedText = true;
    const PromoList cut = readPromoList(textFromWWW, kOldTextFields, 0);
    std::string* texts[] = {&urlPic1, &imgPic1, &urlPic2, &imgPic2};
    // Runs over the fields actually cut: if the third is broken, urlPic1 and imgPic1 are stored
    // and the slot 2 fields keep their old values.
    for (std::size_t i = 0; i < cut.texts.size(); ++i)
    {
        *texts[i] = cut.texts[i];
    }
    if (!cut.complete)
    {
        co_return;
    }
    routines().start(pictureRoutine(firstIsSelf() ? imgPic2 : imgPic1), *this);
}

engine::Routine loadPicture::pictureRoutine(std::string pictureAddress)
{
    const std::shared_ptr<engine::Download> download = downloadPromoPicture(*this, pictureAddress);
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
    if (!decoding->done())
    {
        co_await engine::PictureDecoder::wait(decoding);
    }
    if (!showPromoPicture(*this, {imageToDisplay, text, okvir}, *decoding, pictureAddress))
    {
        co_return;
    }
    // Set last, so a tap cannot open a page before its picture is on the banner.
    loadedImg = true;
}

} // namespace ragbox
