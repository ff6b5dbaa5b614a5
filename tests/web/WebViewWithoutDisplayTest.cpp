/*
 * Checks that web views keep working when the process has no display: a load fails through the
 * delegate on a later run loop turn, and scripts answer an empty string. When a display variable
 * is set, the test starts its own executable again without those variables and takes over the
 * child's verdict. The child then finds neither variable and runs the checks directly, so the
 * restart happens once and does not nest.
 */
#include "WebTestCase.h"

#include <glib.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Runs this test again in a child process without a display; answers
// whether it passed, with its output for the failure message.
bool passesWithoutDisplay(std::string& output)
{
    gchar** environment = g_get_environ();
    environment = g_environ_unsetenv(environment, "DISPLAY");
    environment = g_environ_unsetenv(environment, "WAYLAND_DISPLAY");
    // The filter names this one test, as in
    // WebViewWithoutDisplay.LoadsFailLaterAndScriptsAnswerNothing, so the child leaves out the
    // rest of the binary.
    std::string filter = "--gtest_filter=" + std::string(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "."
        + testing::UnitTest::GetInstance()->current_test_info()->name();
    const gchar* argv[] = { "/proc/self/exe", filter.c_str(), nullptr };
    gchar* out = nullptr;
    gint status = 0;
    bool ran = g_spawn_sync(nullptr, const_cast<gchar**>(argv), environment, G_SPAWN_STDERR_TO_DEV_NULL, nullptr, nullptr, &out, nullptr, &status,
        nullptr);
    g_strfreev(environment);
    // out stays null when the child could not be started, and a std::string must not be built from
    // null.
    output = out ? out : "";
    g_free(out);
    return ran && g_spawn_check_wait_status(status, nullptr);
}

}

// Without a display there is no engine; a program that shows pages must
// still run (orvik --snapshot on a server).
TEST(WebViewWithoutDisplay, LoadsFailLaterAndScriptsAnswerNothing)
{
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) {
        std::string output;
        EXPECT_TRUE(passesWithoutDisplay(output)) << output;
        return;
    }
    EXPECT_FALSE(UIWebView::isAvailable());
    auto delegate = std::make_shared<RecordingWebDelegate>();
    auto window = std::make_shared<UIWindow>();
    window->makeKeyAndVisible();
    auto webView = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
    webView->setDelegate(delegate);
    window->addSubview(webView);

    webView->loadRequest(NSURLRequest::requestWithURL(URL("http://127.0.0.1:9/page")));
    // Still empty straight after the call: the failure has to come from the run loop, not from
    // inside loadRequest.
    EXPECT_TRUE(delegate->errors.empty());
    RunLoop::main().runUntilIdle();
    ASSERT_EQ(delegate->errors.size(), 1u);
    EXPECT_EQ(delegate->errors[0].domain, NSURLErrorDomain);
    EXPECT_EQ(delegate->errors[0].code, -1);
    EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString("1 + 1"), "");
    std::optional<std::string> answered;
    webView->runJavaScript("1 + 1", [&](const std::string& value) { answered = value; });
    EXPECT_FALSE(answered);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(answered, std::optional<std::string>(""));
    EXPECT_FALSE(webView->isLoading());
    EXPECT_FALSE(webView->canGoBack());
    EXPECT_FALSE(webView->request().URL().isValid());
    Renderer renderer;
    EXPECT_NE(renderer.renderImage(), nullptr);
    UIWindow::hideAllWindows();
}
