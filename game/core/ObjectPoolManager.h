// The scene class that holds the object pool; everything it does lives in ObjectPool.
#pragma once

#include "game/core/ObjectPool.h"

namespace PoolingObject::Runtime {

class ObjectPoolManager : public ObjectPool {};

}  // namespace PoolingObject::Runtime
