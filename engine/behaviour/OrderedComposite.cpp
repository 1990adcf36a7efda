/*
 * Makes the two ordered composites available under the names tree files put in "$type".
 */
#include "engine/behaviour/OrderedComposite.h"

#include "engine/behaviour/Selector.h"
#include "engine/behaviour/Sequence.h"
#include "engine/behaviour/TaskRegistry.h"

namespace Engine {

AQ_REGISTER_TASK(Engine::Sequence)
AQ_REGISTER_TASK(Engine::Selector)

}  // namespace Engine
