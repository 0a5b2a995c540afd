/*
 * Deletes stored amounts silently, whereas zeroing the local ones notifies their listeners.
 */
#include "game/economy/AResourceReseter.h"

void AResourceReseter::ResetTargetResources() {
    for (AResource* r : targetResources)
        if (r) r->ResetValue();
    for (AResource* r : localReset)
        if (r) r->SetLocalValue(0);
}
