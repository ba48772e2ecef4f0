// TimePool: the self-destruction timer on each pooled object (or on the container made for
// it). Every wake or sleep records the time; once asleep longer than its time-out, the
// object it carries is destroyed. An object that is on is never destroyed.
#pragma once

#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace PoolingObject::Runtime {

class TimePool : public Engine::Attachment {
 public:
  // Readings of the runtime's real (monotonic) clock, in seconds: a change of the wall
  // clock neither ends an object early nor keeps it forever.
  double timeDeActive = 0;
  float timeOut = 0;
  bool isStartTimeDown = false;

  void Active();
  void DeActive(float timeOut);

  // The pooled object this timer watches when it sits on a container; unset, the timer
  // watches the node it is on.
  void SetPooledObject(Engine::Node& object) { _pooledObject = object; }

 private:
  Engine::Routine TimeDown();
  bool PooledObjectIsOn() const;
  double Now() const;

  Engine::Ref<Engine::Node> _pooledObject;
};

}  // namespace PoolingObject::Runtime
