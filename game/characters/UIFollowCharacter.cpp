// The offset is taken once, in world space, so the label never turns with its character.
#include "game/characters/UIFollowCharacter.h"

Engine::Node* UIFollowCharacter::Followed() const {
  if (Engine::Node* followed = characterTransform.Get()) return followed;
  return GetNode().Parent();
}

void UIFollowCharacter::OnFirstFrame() {
  originalPosition = GetNode().Position();
  if (Engine::Node* followed = Followed()) offset = followed->Position() - originalPosition;
}

void UIFollowCharacter::OnFrame(float /*dt*/) {
  if (Engine::Node* followed = Followed()) GetNode().SetPosition(followed->Position() - offset);
}
