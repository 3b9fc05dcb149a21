/*
 * Answers the clicks on the device buttons. Each handler looks up the world controller, takes a
 * device from one of its handles and acts on it, doing nothing when there is no controller. Bombs,
 * rocket, car and mortar are one-shot: their handle is emptied and their button hidden. Magnet,
 * kisa, zvucnik and lamp are switched to and fro, keep their handle and show the new state on
 * their button. The tank keeps both handle and button as they are and can fire again.
 */
#include "devices/button_global_go.h"

#include "devices/auto.h"
#include "devices/blast.h"
#include "devices/kisa.h"
#include "devices/lampa.h"
#include "devices/magnet.h"
#include "devices/minobacac.h"
#include "devices/switch_picture.h"
#include "devices/vatromet.h"
#include "devices/zvucnik.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "hazards/metak1.h"
#include "world/display.h"

namespace ragbox
{

namespace
{

// The lamp's own pictures, lit and dark, in the controller's `lampaLight`.
constexpr std::size_t kLampLit = 0;
constexpr std::size_t kLampDark = 1;

// The behaviour T on the object a handle holds, or nullptr.
template <class T> T* deviceIn(const engine::Ref<engine::Object>& handle)
{
    // An empty handle and an object without the behaviour both end as nullptr, so callers need a
    // single test.
    engine::Object* device = handle.get();
    return device ? device->getComponent<T>() : nullptr;
}

// A one-shot device is started: its handle empties and its button goes.
void spend(engine::Ref<engine::Object>& handle, const engine::Ref<engine::Object>& button)
{
    // The handle is the controller's own, taken by reference; emptying it is what makes a later
    // click find no device. This happens even when there is no button to hide.
    handle = nullptr;
    if (engine::Object* b = button.get())
    {
        b->setActive(false);
    }
}

// Shows a switchable device's new state on its button.
void showState(const std::vector<const engine::Sprite*>& pictures, const engine::Ref<engine::Object>& button,
               bool on)
{
    if (engine::Object* b = button.get())
    {
        showSwitchPicture(pictures, *b, on);
    }
}

} // namespace

void buttonGlobalGO::describe(engine::FieldVisitor& fields)
{
    fields.field("aSource", aSource);
    fields.field("audioClip", audioClip);
    fields.field("explosion", explosion);
    fields.field("blood", blood);
    fields.field("metak", metak);
}

void buttonGlobalGO::operations(engine::OperationTable& ops)
{
    ops.add("onClickDetonate1", [this] { onClickDetonate1(); });
    ops.add("onClickDetonate2", [this] { onClickDetonate2(); });
    ops.add("onClickVatromet", [this] { onClickVatromet(); });
    ops.add("onClickMagnet", [this] { onClickMagnet(); });
    ops.add("onClickKisa", [this] { onClickKisa(); });
    ops.add("onClickZvucnik", [this] { onClickZvucnik(); });
    ops.add("onClickLampa", [this] { onClickLampa(); });
    ops.add("onClickAuto", [this] { onClickAuto(); });
    ops.add("onClickTank", [this] { onClickTank(); });
    ops.add("onClickMinobacac", [this] { onClickMinobacac(); });
}

display* buttonGlobalGO::controller() const
{
    return findDisplay(*this);
}

void buttonGlobalGO::onClickDetonate1()
{
    if (display* world = controller())
    {
        // A flash scale of 0 leaves the effect at its template's own size; the second bomb passes
        // a scale of its own.
        detonate(world->globalDetonate, world->detonateButton, kSmallBombRadius, 0.0f);
    }
}

void buttonGlobalGO::onClickDetonate2()
{
    if (display* world = controller())
    {
        detonate(world->globalDetonate2, world->detonate2Button, kBigBombRadius, kFlashScale);
    }
}

void buttonGlobalGO::detonate(engine::Ref<engine::Object>& bomb, const engine::Ref<engine::Object>& button,
                              float radius, float flashScale)
{
    if (engine::Object* b = bomb.get())
    {
        BlastDef def;
        def.centre = b->position();
        def.radius = radius;
        def.force = kBombForce;
        def.blood = blood;
        def.slowMotion = true;
        def.sound = aSource.get();
        def.clip = audioClip;
        def.effect = explosion;
        def.effectScale = flashScale;
        blast(*this, def);
        if (!b->destroyRequested())
        {
            scene().destroy(*b);
        }
    }
    // Runs for an empty handle too, so a button whose bomb is already gone disappears without a
    // blast.
    spend(bomb, button);
}

void buttonGlobalGO::onClickVatromet()
{
    display* world = controller();
    if (!world)
    {
        return;
    }
    if (auto* rocket = deviceIn<vatromet>(world->globalVatromet))
    {
        // Starting the rocket depends on neither the flame, which is its first child, nor the
        // sound source; either may be missing.
        rocket->go = true;
        engine::Object& body = rocket->object();
        if (engine::Object* flame = body.child(0))
        {
            flame->setActive(true);
        }
        if (auto* launch = body.getComponent<engine::SoundSource>())
        {
            launch->play();
        }
    }
    // Outside the test above, so the button goes even when the handle held no rocket.
    spend(world->globalVatromet, world->vatrometButton);
}

void buttonGlobalGO::onClickMagnet()
{
    display* world = controller();
    auto* m = world ? deviceIn<magnet>(world->globalmagnetGo) : nullptr;
    if (!m)
    {
        return;
    }
    m->magnetOn = !m->magnetOn;
    // Two different things share a name here: the controller's `magnetOn` is the list of button
    // pictures, which the kisa and zvucnik buttons use as well, while the device's `magnetOn` is
    // its switch.
    showState(world->magnetOn, world->magnetButton, m->magnetOn);
}

void buttonGlobalGO::onClickKisa()
{
    display* world = controller();
    auto* machine = world ? deviceIn<kisa>(world->globalKisaGo) : nullptr;
    if (!machine)
    {
        return;
    }
    // The state is read from the controller's `kis`, not from the machine. This handler never
    // writes it; it reads it again after the call, so the button shows whatever state is then in
    // force.
    if (world->kis)
    {
        machine->kisaOff();
    }
    else
    {
        machine->kisaOn();
    }
    showState(world->magnetOn, world->kisaButton, world->kis);
}

void buttonGlobalGO::onClickZvucnik()
{
    display* world = controller();
    auto* speaker = world ? deviceIn<zvucnik>(world->globalzvucnikGo) : nullptr;
    if (!speaker)
    {
        return;
    }
    auto* music = speaker->object().getComponent<engine::SoundSource>();
    if (speaker->musicOn)
    {
        if (music)
        {
            music->stop();
        }
        speaker->musicOn = false;
    }
    else
    {
        speaker->musicOn = true;
        // The tune is drawn even without a source, so the random sequence does not depend on the data.
        const auto tune = static_cast<std::size_t>(random().range(0, 3));
        // A short list is allowed: with two tunes, a draw of 2 plays nothing, yet the speaker
        // still counts as on and its button shows that.
        if (music && tune < world->musicZvucnik.size())
        {
            music->clip = world->musicZvucnik[tune];
            music->play();
        }
    }
    showState(world->magnetOn, world->zvucnikButton, speaker->musicOn);
}

void buttonGlobalGO::onClickLampa()
{
    display* world = controller();
    auto* lamp = world ? deviceIn<lampa>(world->globallampaGo) : nullptr;
    if (!lamp)
    {
        return;
    }
    lamp->lampaOn = !lamp->lampaOn;
    engine::Object& body = lamp->object();
    if (engine::Object* light = body.child(0))
    {
        light->setActive(lamp->lampaOn);
    }
    const std::size_t look = lamp->lampaOn ? kLampLit : kLampDark;
    auto* renderer = body.getComponent<engine::SpriteRenderer>();
    // With too few pictures the lamp keeps its present sprite, while the light and the switch
    // still change.
    if (renderer && look < world->lampaLight.size())
    {
        renderer->sprite = world->lampaLight[look];
    }
    // The button takes its pictures from the controller's `lampaOn`; `lampaLight` above holds
    // those of the lamp itself.
    showState(world->lampaOn, world->lampaButton, lamp->lampaOn);
}

void buttonGlobalGO::onClickAuto()
{
    display* world = controller();
    auto* car = world ? deviceIn<auto_>(world->globalautoGo) : nullptr;
    if (!car || car->go)
    {
        return; // a car that drives already keeps its drive, its handle and its button
    }
    car->go = true;
    // Reached only when a drive really starts; unlike with the rocket and the mortar, a click that
    // finds no car leaves the button showing.
    spend(world->globalautoGo, world->autoButton);
}

void buttonGlobalGO::onClickTank()
{
    display* world = controller();
    engine::Object* tank = world ? world->globaltenkFire.get() : nullptr;
    if (!tank || !metak)
    {
        return;
    }
    const engine::Vec2 at = tank->position();
    // Placed first at the muzzle offset of an unturned tank, then swung about the tank's position
    // by its rotation. That has to be done before the push and the flash below, since both are
    // worked out from the shell's position.
    engine::Object& shell = scene().spawn(*metak, at + kMuzzle, 0.0f);
    auto* bullet = shell.getComponent<metak1>();
    if (bullet)
    {
        bullet->RotateAround(at, tank->rotation()); // the muzzle turns with the tank
    }
    shell.setActive(true);
    if (auto* body = shell.getComponent<engine::RigidBody>())
    {
        // The shot runs from a point kShotFromHeight above the tank's position through the shell.
        // That height is measured along the world's y axis even when the tank is tilted, so tilt
        // changes the direction only by moving the shell. Normalising keeps the push at kShotPush
        // whatever the distance between the two points.
        body->addForce((shell.position() - engine::Vec2{at.x, at.y + kShotFromHeight}).normalized() *
                       kShotPush);
    }
    if (bullet)
    {
        bullet->father = tank; // so the shell hurts as the tank's
    }
    if (engine::SoundSource* source = aSource.get())
    {
        source->clip = audioClip;
        source->play();
    }
    if (explosion)
    {
        engine::Object& flash = scene().spawn(*explosion, shell.position(), 0.0f);
        flash.setLocalScale({kFlashScale, kFlashScale});
        flash.setActive(true);
    }
}

void buttonGlobalGO::onClickMinobacac()
{
    display* world = controller();
    if (!world)
    {
        return;
    }
    if (auto* mortar = deviceIn<minobacac>(world->globalminobacacFire))
    {
        mortar->go = true; // a volley under way runs on as it is
    }
    // Done with or without a mortar in the handle, so each click that finds a controller uses up
    // the button.
    spend(world->globalminobacacFire, world->minobacacButton);
}

} // namespace ragbox
