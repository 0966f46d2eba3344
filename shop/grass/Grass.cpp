/*
 * Runs a tile's cycle from uncut to cut and back. A saw entering the trigger leads to CutGrass,
 * which swaps the two looks, throws the part up and starts GrowDelay; that routine sends the part
 * to the camera's collection point, waits and calls GrowGrass to restore the tile. harvest is true
 * from the cut to the regrowth: it blocks a second cut by the saw and keeps OnEnable from
 * recording a displaced part as the default pose.
 */
#include "shop/grass/Grass.h"

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "shop/camera/CameraFollow.h"
#include "shop/GameManager.h"
#include "shop/grass/GrassPart.h"
#include "shop/stack/LerpObject.h"

using platform::Random;
using platform::SceneObject;
using platform::Vector3;

namespace {

void Show(const platform::Ref<SceneObject>& object, bool value) {
    if (SceneObject* o = object.get()) o->SetActive(value);
}

platform::Rigidbody* BodyOf(GrassPart& part) {
    // Looked up on first use, so a part whose rb is still empty gets its body here.
    if (!part.rb) part.rb = part.GetComponent<platform::Rigidbody>();
    return part.rb.get();
}

}  // namespace

void Grass::Awake() {
    if (!grassPart) grassPart = GetComponentInChildren<GrassPart>(true);
}

void Grass::OnEnable() {
    // A tile shown again while cut keeps the pose its part had before the cut.
    if (harvest) return;
    if (GrassPart* part = grassPart.get()) {
        const platform::Transform& t = part->transform();
        grassPartDefaultPosition = t.localPosition();
        grassPartDefaultRotation = t.localEulerAngles();
        grassPartDefaultScale = t.localScale();
    }
}

void Grass::OnTriggerEnter(platform::Collider& other) {
    if (other.CompareTag("Saw") && !harvest) CutGrass();
}

void Grass::CutGrass() {
    Show(grassDefault, false);
    Show(grassCutted, true);
    if (GrassPart* part = grassPart.get()) {
        // The part is hidden after its flight and GrowGrass does not show it again, so each cut
        // has to.
        part->gameObject().SetActive(true);
        if (platform::Rigidbody* body = BodyOf(*part)) {
            body->isKinematic = false;
            body->AddForce(Vector3::up * Random::Range(125.0f, 175.0f));
            // The spin is about the tile's axes, not the part's.
            const float aboutRight = Random::Range(-75.0f, 150.0f);
            const float aboutForward = Random::Range(-75.0f, 150.0f);
            body->AddTorque(transform().right() * aboutRight + transform().forward() * aboutForward);
        }
    }
    harvest = true;
    StartRoutine(GrowDelay());
}

platform::Routine Grass::GrowDelay() {
    co_await platform::WaitForSeconds(kTumbleSeconds);
    if (GrassPart* part = grassPart.get()) {
        // Kinematic again, so that forces and gravity do not pull on the part while the flight
        // moves it.
        if (platform::Rigidbody* body = BodyOf(*part)) body->isKinematic = true;
        GameManager* hub = GameManager::Instance.get();
        CameraFollow* camera = hub ? hub->cameraFollow.get() : nullptr;
        SceneObject* point = camera ? camera->collectTransfrom.get() : nullptr;
        LerpObject* flight = part->lerpObject ? part->lerpObject.get() : part->GetComponent<LerpObject>();
        if (point && flight && part->gameObject().activeInHierarchy()) {
            platform::Ref<SceneObject> flown(&part->gameObject());
            // The listener holds a Ref and tests it, as the part may be gone by the time the
            // flight ends.
            flight->endEvent.AddListener([flown] {
                if (SceneObject* o = flown.get()) o->SetActive(false);
            });
            flight->Lerp(part->gameObject(), *point, Vector3::zero, kFlightSeconds);
        } else {
            part->gameObject().SetActive(false);  // nowhere to fly: the cut top just goes
        }
    }
    // Counted from the start of the 0.5 s flight: with growTime 15 the tile regrows about 17 s
    // after the cut.
    co_await platform::WaitForSeconds(growTime);
    GrassPart* part = grassPart.get();
    // With isStack set the tile stays cut and harvest stays true, so the saw does not cut it
    // again.
    if (!part || !part->isStack) GrowGrass();
}

void Grass::GrowGrass() {
    if (GrassPart* part = grassPart.get()) {
        if (platform::Rigidbody* body = BodyOf(*part)) body->isKinematic = true;
        platform::Transform& t = part->transform();
        // Parent first: the default pose is local, so it must be applied under the tile.
        t.SetParent(&transform(), true);
        t.SetLocalPosition(grassPartDefaultPosition);
        t.SetLocalEulerAngles(grassPartDefaultRotation);
        t.SetLocalScale(grassPartDefaultScale);
    }
    Show(grassCutted, false);
    Show(grassDefault, true);
    harvest = false;
}

void Grass::Declare(platform::Declaration<Grass>& d) {
    d.Field("grassDefault", &Grass::grassDefault)
        .Field("grassCutted", &Grass::grassCutted)
        .Field("grassPart", &Grass::grassPart)
        .Field("growTime", &Grass::growTime);
    d.Operation("CutGrass", &Grass::CutGrass).Operation("GrowGrass", &Grass::GrowGrass);
}
