/*
 * Checks how a dictionary becomes a query string on an address and which characters get
 * percent-encoded.
 */
#include "shell/Analytics/ZRAURLHelper.h"

#include <gtest/gtest.h>

TEST(ZRAURLHelper, ValuesAreEscapedAndJoinedInTheDictionarysOrder)
{
    Dictionary parameters;
    parameters.set("appkey", "k1");
    parameters.set("q", "a b;/?:@&=$+{}<>,#");
    // Non-ASCII text is escaped byte by byte in UTF-8, so this key becomes %E5%90%8D.
    parameters.set("名", "值");
    EXPECT_EQ(ZRAURLHelper::getURL_queryParameters("http://collect.example/pd", parameters),
        "http://collect.example/pd?appkey=k1&q=a%20b%3B%2F%3F%3A%40%26%3D%24%2B%7B%7D%3C%3E%2C%23&%E5%90%8D=%E5%80%BC");
    // Without parameters no question mark is added.
    EXPECT_EQ(ZRAURLHelper::getURL_queryParameters("http://collect.example/pd", {}), "http://collect.example/pd");
    EXPECT_EQ(ZRAURLHelper::_queryStringWithBase_parameters_prefixed("", parameters, false).substr(0, 9), "appkey=k1");
    EXPECT_EQ(ZRAURLHelper::_encodeString("Az09-._~!*'()"), "Az09-._~!*'()");
    EXPECT_EQ(ZRAURLHelper::_encodeString("100%"), "100%25");
}
