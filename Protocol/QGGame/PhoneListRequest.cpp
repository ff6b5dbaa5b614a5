/*
 * Discards what the server sends: a success yields an empty result, and the empty failure override
 * keeps the inherited handling from running.
 */
#include "Protocol/QGGame/PhoneListRequest.h"

RequestResult PhoneListRequest::handleRequestSuccess_result(RequestHelper&, const Value&)
{
    return {};
}

void PhoneListRequest::handleRequestFailed_errorCode(RequestHelper&, int32_t)
{
}
