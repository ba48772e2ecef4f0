// Whatever reaches the hole's bottom goes, whatever it is; the shape's node is the object.
#include "game/characters/HoleCleaner.h"

#include "engine/physics/Contact.h"
#include "engine/physics/Shape.h"
#include "engine/scene/Node.h"

void HoleCleaner::OnContact(const Engine::Contact& contact) { Swallow(contact.other.GetNode()); }

void HoleCleaner::OnZone(Engine::ZonePhase phase, Engine::Shape& other) {
  if (phase == Engine::ZonePhase::Enter) Swallow(other.GetNode());
}

void HoleCleaner::Swallow(Engine::Node& other) {
  if (&other == &GetNode() || GetNode().IsBelow(other)) return;  // never its own hole
  other.Discard();
}
