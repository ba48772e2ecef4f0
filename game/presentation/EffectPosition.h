// A marker of a point an ability's effects start from; abilities collect those below them.
#pragma once

#include "engine/scene/Attachment.h"

class EffectPosition : public Engine::Attachment {};
