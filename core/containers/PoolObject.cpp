/*
 * Deactivation runs the return action, or nothing before Initialize sets one.
 */
#include "core/containers/PoolObject.h"

void PoolObject::OnDisable() {
    if (returnAction_) returnAction_(this);
}
