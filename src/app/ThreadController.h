#pragma once
// A persistent component, made on first use, on which code without a component of its own runs
// its routines (the asset package loader's downloads).
#include "core/Singleton.h"

namespace Vexlo {

class ThreadController : public SingletonPersistentAutoCreate<ThreadController> {};

}  // namespace Vexlo
