/*
 * Checks how service addresses come from the bundled settings, an override file in the sandbox and
 * a portal address that replaces the hosts. Each test loads through the fixture and then questions
 * the same settings object, so a later load or portal works on what the earlier steps left behind.
 */
#include "platform/foundation/FileSystem.h"
#include "platform/foundation/JSON.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/ServiceSettings.h"

#include <gtest/gtest.h>

namespace {

class ServiceSettingsTest : public testing::Test {
protected:
    // Empty overrides write no file and leave one that is already there in place.
    bool load(std::string_view overrides, std::string& error)
    {
        auto overridePath = Sandbox::homeDirectory() + "/settings.json";
        if (!overrides.empty())
            FileSystem::writeFileAtomically(overridePath, overrides);
        return m_settings.load(Sandbox::resourcesDirectory() + "/settings.json", overridePath, error);
    }

    ServiceSettings m_settings;
};

TEST_F(ServiceSettingsTest, EveryServiceHasAnAddressFromTheBundledDefaults)
{
    std::string error;
    ASSERT_TRUE(load("", error)) << error;
    for (const auto* service : { "contentApi", "pictureApi", "pushServer", "mobileGameApi", "giftApi", "adServer", "passport", "pay",
             "contentApiSecure", "commentApiSecure", "commentApi", "liveSite", "playerServer", "analyticsCollector" }) {
        SCOPED_TRACE(service);
        auto address = m_settings.serviceAddress(service);
        EXPECT_TRUE(address.starts_with("http://") || address.starts_with("https://"));
        EXPECT_TRUE(address.ends_with("/"));
        // A brace left in an address would be a placeholder that no value replaced.
        EXPECT_EQ(address.find('{'), std::string::npos);
    }
    EXPECT_TRUE(m_settings.serviceAddress("contentApi").ends_with("/cms/v3/"));
    for (const auto* secure : { "contentApiSecure", "commentApiSecure", "commentApi" })
        EXPECT_TRUE(m_settings.serviceAddress(secure).starts_with("https://")) << secure;
    // An unknown service gives an empty address, not an error.
    EXPECT_EQ(m_settings.serviceAddress("nothing"), "");
}

TEST_F(ServiceSettingsTest, TheSandboxFileOverridesAndThePortalRedirectsEveryService)
{
    std::string error;
    // Several services can share one host: changing "content" moves both contentApi and
    // pushServer, and each keeps its own path. The "secrets" list names keys whose values
    // describe() must leave out, so s3cr3t is hidden while k1 still shows.
    ASSERT_TRUE(load(R"({"hosts": {"content": "cms.test:8080"}, "appKey": "k1", "clientSecret": "s3cr3t", "secrets": ["clientSecret"]})", error)) << error;
    EXPECT_EQ(m_settings.serviceAddress("contentApi"), "http://cms.test:8080/cms/v3/");
    EXPECT_EQ(m_settings.serviceAddress("pushServer"), "http://cms.test:8080/push/");
    EXPECT_TRUE(m_settings.serviceAddress("giftApi").ends_with("/api/v1/")) << "other hosts keep their defaults";
    EXPECT_EQ(m_settings.string("appKey"), "k1");
    EXPECT_TRUE(m_settings.isSecret("clientSecret"));
    EXPECT_EQ(m_settings.describe().find("s3cr3t"), std::string::npos);
    EXPECT_NE(m_settings.describe().find("k1"), std::string::npos);

    // With a portal set, the host's name becomes the first part of the path, as in /content/ and
    // /comment/, and the cms.test override no longer shows. The trailing slash is dropped from the
    // stored address, as portal() confirms below.
    ASSERT_TRUE(m_settings.setPortal("http://127.0.0.1:4321/"));
    EXPECT_EQ(m_settings.serviceAddress("contentApi"), "http://127.0.0.1:4321/content/cms/v3/");
    EXPECT_EQ(m_settings.serviceAddress("pictureApi"), "http://127.0.0.1:4321/content/");
    EXPECT_EQ(m_settings.serviceAddress("commentApiSecure"), "http://127.0.0.1:4321/comment/api/");
    EXPECT_EQ(m_settings.cookieDomain(), "127.0.0.1");
    // These have a foreign scheme, no scheme, no host and a query. A refused address leaves the
    // earlier portal in force.
    for (const auto* bad : { "ftp://x", "127.0.0.1:80", "http://", "http://h/?q=1" })
        EXPECT_FALSE(m_settings.setPortal(bad)) << bad;
    EXPECT_EQ(m_settings.portal(), "http://127.0.0.1:4321");
    // An empty address is accepted and ends the redirect, so the cookie domain is no longer the
    // portal's host.
    ASSERT_TRUE(m_settings.setPortal(""));
    EXPECT_EQ(m_settings.cookieDomain(), ".orvik.example");
}

TEST_F(ServiceSettingsTest, ABadOverrideFileChangesNothingAndSaysWhy)
{
    std::string error;
    ASSERT_TRUE(load("", error));
    auto before = m_settings.serviceAddress("contentApi");
    // The first text isn't JSON at all; the second parses, but is an array and not an object.
    // Either way the load must fail with the addresses of the earlier good load intact.
    for (const auto* bad : { "{broken", "[1, 2]" }) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(load(bad, error));
        EXPECT_NE(error.find("settings.json"), std::string::npos);
        EXPECT_EQ(m_settings.serviceAddress("contentApi"), before);
    }
}

}
