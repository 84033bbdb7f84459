/*
 * Creates the shared request object on first call, then returns it.
 */
#include "model/mainviewrequests.h"

MainViewRequests &main_view_requests()
{
    static MainViewRequests requests;
    return requests;
}
