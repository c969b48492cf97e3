/*
 * Puts the header page back from status 2 to 0 and leaves any other status alone.
 */
#include "data/HeaderPage.h"

void SetNeedsToBeSent() {
    if (HeaderPage.Status == 2)
        HeaderPage.Status = 0;
}
