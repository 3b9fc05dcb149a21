/*
 * Supplies the steps a promotion banner goes through in order: download the list, download a
 * picture, decode its bytes, show the result. The first three hand back a shared handle for the
 * caller to wait on, while showPromoPicture does its work at once and expects a finished decoding.
 */
#include "monetisation/promo_banner.h"

#include "engine/engine.h"
#include "engine/io/picture.h"
#include "monetisation/promo_settings.h"
#include "world/display.h"

namespace ragbox
{

namespace
{

// Pixels of a downloaded picture per world unit; it only sets the sprite's world size, which the UI ignores.
constexpr float kPicturePixelsPerUnit = 100.0f;

} // namespace

std::shared_ptr<engine::Download> downloadPromoList(const engine::Behaviour& from, const std::string& address,
                                                    std::vector<std::pair<std::string, std::string>> headers)
{
    engine::HttpRequest request;
    request.url = address;
    request.headers = std::move(headers);
    request.timeoutSeconds = kPromoDownloadSeconds;
    request.maxBytes = kPromoListMaxBytes;
    return from.engine().http().get(std::move(request));
}

std::shared_ptr<engine::Download> downloadPromoPicture(const engine::Behaviour& from,
                                                       const std::string& address)
{
    engine::HttpRequest request;
    request.url = address;
    request.timeoutSeconds = kPromoDownloadSeconds;
    request.maxBytes = kPromoPictureMaxBytes;
    return from.engine().http().get(std::move(request));
}

std::shared_ptr<engine::PictureDecoding> decodePromoPicture(const engine::Behaviour& from,
                                                            const std::string& bytes)
{
    // The header's size and a JPEG's scans are checked before anything is decoded (decodePicture).
    return from.engine().pictures().decode(bytes);
}

bool showPromoPicture(engine::Behaviour& banner, const PromoBannerParts& parts,
                      const engine::PictureDecoding& decoding, const std::string& address)
{
    // An unfinished decoding and a failed one both end up as null here, and the test comes before
    // any change to the banner.
    std::shared_ptr<const engine::Picture> picture = decoding.done() ? decoding.picture() : nullptr;
    if (!picture)
    {
        return false;
    }
    engine::Sprite sprite;
    sprite.name = address;
    // Read before the pointer is moved into the sprite below. A picture of 512 x 256 pixels
    // becomes 5.12 x 2.56 world units at 100 pixels per unit.
    sprite.pixelSize = {static_cast<float>(picture->width), static_cast<float>(picture->height)};
    sprite.pixelsPerUnit = kPicturePixelsPerUnit;
    sprite.pivot = {0.0f, 0.0f};
    sprite.picture = std::move(picture);
    const engine::Sprite& shown = banner.engine().addRuntimeSprite(std::move(sprite));
    if (engine::Image* image = parts.imageToDisplay.get())
    {
        // Points at the sprite the engine holds, not at the local one, which ends with this
        // function.
        image->sprite = &shown;
    }
    // Each part is optional: a missing one is skipped and the call still returns true.
    if (engine::Object* text = parts.text.get())
    {
        if (engine::Text* label = text->getComponent<engine::Text>())
        {
            label->enabled = true;
        }
    }
    if (engine::Image* own = banner.object().getComponent<engine::Image>())
    {
        own->enabled = true;
    }
    if (engine::Object* frame = parts.okvir.get())
    {
        frame->setActive(true);
    }
    return true;
}

std::string ownStoreAddress(const engine::Behaviour& from)
{
    const display* world = findDisplay(from);
    return world ? world->globalGame : std::string();
}

} // namespace ragbox
