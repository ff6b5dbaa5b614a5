/*
 * Builds a token from the token answer, dated now; a text that is missing or not a string stays
 * unset.
 */
#include "Controller/ZRSDK/ZRAccessToken.h"

#include "Controller/ZRSDK/ZRBaseResponse.h"

ZRAccessToken::ZRAccessToken(const Value& jsonData)
    : accessToken(ZRBaseResponse::getStringValueFromDict_Key(jsonData, "access_token"))
    , tokenType(ZRBaseResponse::getStringValueFromDict_Key(jsonData, "token_type"))
    , expiresIn(jsonData["expires_in"])
    , createDate(Date::now())
{
}
