/*
 * Plays the object's audio source on a key press or through the method registered as "Sound"; both
 * go through sound().
 */
#include "packages/vehicle/horn.h"

#include "engine/components/audio_source.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace vehicle {

const engine::ClassInfo& Horn::staticClass() {
  static const engine::ClassInfo info = engine::ClassBuilder<Horn, engine::Behaviour>("Horn")
                                            .field("key", &Horn::key)
                                            .method("Sound", &Horn::sound)
                                            .build();
  return info;
}

void Horn::update() {
  if (engine::input().keyPressed(key)) sound();
}

void Horn::sound() {
  // An object without an audio source stays silent, and the press is simply ignored.
  if (engine::AudioSource* source = object().getComponent<engine::AudioSource>().tryGet())
    source->play();
}

}  // namespace vehicle
