#include "WebTestCase.h"

#include "platform/web/WebEngine.h"

#include "tests/support/TestBundle.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

class WebViewTest : public WebTestCase {
protected:
    // The engine's pages in the process's windows, offscreen ones included.
    static std::vector<GtkWidget*> pagesInWindows()
    {
        std::vector<GtkWidget*> pages;
        GList* windows = gtk_window_list_toplevels();
        for (GList* window = windows; window; window = window->next) {
            if (GtkWidget* page = findPageWidget(GTK_WIDGET(window->data)))
                pages.push_back(page);
        }
        g_list_free(windows);
        return pages;
    }

    // Kills the engine's web processes (this process's children), as a
    // crash would end them.
    static void endWebProcesses()
    {
        int killed = 0;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            // "pid (name) state ppid ..."
            std::string stat;
            std::getline(std::ifstream(entry.path() / "stat"), stat);
            size_t open = stat.find('(');
            size_t close = stat.rfind(')');
            if (open == std::string::npos || close == std::string::npos || close + 4 >= stat.size())
                continue;
            std::string name = stat.substr(open + 1, close - open - 1);
            char state = stat[close + 2];
            pid_t parent = static_cast<pid_t>(std::atol(stat.c_str() + close + 4));
            if (parent == getpid() && state != 'Z' && name.starts_with("WebKitWebProces") && kill(std::atoi(stat.c_str()), SIGKILL) == 0)
                ++killed;
        }
        ASSERT_GT(killed, 0);
    }
};

TEST_F(WebViewTest, LoadsHTMLWithItsBaseAndAnswersScripts)
{
    URL base(url("/pages/article.html"));
    webView->loadHTMLString_baseURL(
        "<html><head><title>Hello 你好</title></head><body><p id='p'>text</p><img src='pic.png'></body></html>", base);
    ASSERT_TRUE(waitForLoads(1));

    EXPECT_EQ(delegate->events, (std::vector<std::string> { "start", "finish" }));
    ASSERT_EQ(delegate->navigations.size(), 1u);
    EXPECT_EQ(delegate->navigations[0].address, base.absoluteString());
    EXPECT_EQ(delegate->navigations[0].type, UIWebViewNavigationType::Other);
    EXPECT_EQ(webView->request().URL(), base);
    // Relative addresses of the page go to the base's folder.
    EXPECT_TRUE(runUntil([&] { return !portal().requestsTo("/pages/pic.png").empty(); }));

    struct Case {
        const char* script;
        const char* answer;
    };
    const std::array<Case, 6> cases { {
        { "document.title", "Hello 你好" },
        { "document.getElementById('p').textContent", "text" },
        { "1 + 2", "3" },
        { "undefined", "" },
        { "null", "" },
        { "throw new Error('broken')", "" },
    } };
    for (const auto& each : cases) {
        EXPECT_EQ(webView->stringByEvaluatingJavaScriptFromString(each.script), each.answer) << each.script;
        // Run without waiting, the script answers the same on a later turn.
        auto answered = std::make_shared<std::optional<std::string>>();
        webView->runJavaScript(each.script, [answered](const std::string& value) { *answered = value; });
        EXPECT_FALSE(*answered) << each.script;
        ASSERT_TRUE(runUntil([&] { return answered->has_value(); }, kTimeout)) << each.script;
        EXPECT_EQ(**answered, each.answer) << each.script;
    }
    EXPECT_FALSE(webView->isLoading());
    EXPECT_FALSE(webView->canGoBack());
}

TEST_F(WebViewTest, TheDelegateDecidesLinksAndHearsTheBridge)
{
    servePage("/web/start", "<title>start</title>"
                            "<a id='refused' href='/web/refused'>no</a>"
                            "<a id='allowed' href='/web/second'>yes</a>");
    servePage("/web/second", "<title>second</title>");
    // The page's bridge: a command asked for through an address, answered by
    // a script the delegate runs in the page.
    delegate->decide = [&](UIWebView& view, const NSURLRequest& request, UIWebViewNavigationType) {
        const std::string& address = request.URL().absoluteString();
        if (address.find("apporvik.activity.webGetChannal?callback=onChannel") != std::string::npos) {
            view.stringByEvaluatingJavaScriptFromString("onChannel('c-42')");
            return false;
        }
        return request.URL().scheme() != "app.orvik" && address.find("refused") == std::string::npos;
    };
    webView->loadRequest(NSURLRequest::requestWithURL(URL(url("/web/start"))));
    ASSERT_TRUE(waitForLoads(1));

    // A page's later navigation replaces one not yet decided: one at a time.
    script("document.getElementById('refused').click()");
    ASSERT_TRUE(runUntil([&] { return delegate->askedFor(url("/web/refused")); }));
    script("location.href = 'app.orvik://news/detail?id=7'");
    ASSERT_TRUE(runUntil([&] { return delegate->askedFor("app.orvik://news/detail?id=7"); }));
    script("window.onChannel = function (channel) { document.title = channel; };"
           "location.href = 'http://example.invalid/x/apporvik.activity.webGetChannal?callback=onChannel'");
    EXPECT_TRUE(runUntil([&] { return script("document.title") == "c-42"; }));
    EXPECT_TRUE(portal().requestsTo("/web/refused").empty());
    EXPECT_EQ(webView->request().URL().absoluteString(), url("/web/start"));
    EXPECT_EQ(delegate->finishedLoads, 1);

    script("document.getElementById('allowed').click()");
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(delegate->navigations.back().address, url("/web/second"));
    EXPECT_EQ(delegate->navigations.back().type, UIWebViewNavigationType::LinkClicked);
    EXPECT_EQ(script("document.title"), "second");
    EXPECT_TRUE(webView->canGoBack());
    EXPECT_FALSE(webView->canGoForward());

    webView->goBack();
    ASSERT_TRUE(waitForLoads(3));
    EXPECT_EQ(delegate->navigations.back().type, UIWebViewNavigationType::BackForward);
    EXPECT_EQ(webView->request().URL().absoluteString(), url("/web/start"));
    EXPECT_TRUE(webView->canGoForward());
}

TEST_F(WebViewTest, FilesAndForeignSchemesNeverLoadEvenWhenAllowed)
{
    servePage("/web/start", "<title>start</title>");
    webView->loadRequest(NSURLRequest::requestWithURL(URL(url("/web/start"))));
    ASSERT_TRUE(waitForLoads(1));

    // The engine itself keeps web pages from file addresses; the others are
    // the delegate's to hear (the app's bridge among them), one at a time
    // since a page's later navigation replaces one not yet decided.
    script("location.href = 'file:///etc/hostname'");
    const std::array<const char*, 4> addresses { "app.orvik://news/detail?id=1", "ftp://example.com/x", "mailto:someone@example.com",
        "orvik-other://x" };
    for (const char* address : addresses) {
        script(std::string("location.href = '") + address + "'");
        EXPECT_TRUE(runUntil([&] { return delegate->askedFor(address); })) << address;
    }
    // One more page load shows that none of them started meanwhile.
    script("location.href = '/web/start?again'");
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(delegate->events, (std::vector<std::string> { "start", "finish", "start", "finish" }));

    // The app's own load of a refused address fails.
    webView->loadRequest(NSURLRequest::requestWithURL(URL("file:///etc/hostname")));
    ASSERT_TRUE(runUntil([&] { return !delegate->errors.empty(); }));
    EXPECT_EQ(delegate->errors[0].domain, NSURLErrorDomain);
    EXPECT_EQ(delegate->errors[0].code, -1002);
    EXPECT_EQ(script("document.title"), "start");
}

TEST_F(WebViewTest, BundlePagesReachTheirWebContentAndNothingElseOfTheBundle)
{
    TestBundle bundle;
    const std::string css = "body { background-color: rgb(0, 128, 0); }";
    bundle.write("web/page.css", css);
    bundle.write("web/notes.txt", std::string("not web content"));
    URL base = URL::fileURLWithPath(bundle.path() + "/web/index.html");

    webView->loadHTMLString_baseURL("<link rel='stylesheet' href='page.css'><title>bundle</title>", base);
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(webView->request().URL(), base);
    ASSERT_EQ(delegate->navigations.size(), 1u);
    EXPECT_EQ(delegate->navigations[0].address, base.absoluteString());
    EXPECT_EQ(script("getComputedStyle(document.body).backgroundColor"), "rgb(0, 128, 0)");

    auto fetch = [&](const std::string& path) {
        return script("var request = new XMLHttpRequest(); request.open('GET', '" + path
            + "', false); try { request.send(); request.status + ':' + request.responseText.length } catch (error) { 'refused' }");
    };
    EXPECT_EQ(fetch("page.css"), "200:" + std::to_string(css.size()));
    EXPECT_EQ(fetch("notes.txt"), "refused");
    EXPECT_EQ(fetch("../settings.json"), "refused");
    EXPECT_EQ(fetch("../../../../../../etc/hostname"), "refused");
    EXPECT_EQ(fetch("file:///etc/hostname"), "refused");
}

TEST_F(WebViewTest, PagesSharingTheEnginesProcessKeepTheirOwnSettings)
{
    auto quietDelegate = std::make_shared<RecordingWebDelegate>();
    auto quiet = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
    quiet->setDelegate(quietDelegate);
    quiet->setPageScriptsEnabled(false);
    window->addSubview(quiet);
    const std::string page = "<title>before</title><script>document.title = 'ran'</script>";
    quiet->loadHTMLString_baseURL(page, URL());
    webView->loadHTMLString_baseURL(page, URL());
    ASSERT_TRUE(waitForLoads(1));
    ASSERT_TRUE(runUntil([&] { return quietDelegate->finishedLoads >= 1 && !quiet->isLoading(); }, kTimeout));

    EXPECT_EQ(script("document.title"), "ran");
    EXPECT_EQ(pageAnswer(*quiet, "document.title"), "before");
}

TEST_F(WebViewTest, ARequestCanBypassCachesAndGiveUpAfterItsTimeOut)
{
    servePage("/web/fresh", "<title>fresh</title>");
    servePage("/web/slow", "<title>slow</title>");
    servePage("/web/next", "<title>next</title>");
    webView->loadRequest(NSURLRequest::requestWithURL_cachePolicy_timeoutInterval(URL(url("/web/fresh")), NSURLRequestCachePolicy::ReloadIgnoringLocalCacheData, 0));
    ASSERT_TRUE(waitForLoads(1));
    auto asked = portal().requestsTo("/web/fresh");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].header("Cache-Control"), "no-cache");
    EXPECT_EQ(asked[0].header("Pragma"), "no-cache");

    // The stand-in holds the answer until it stops.
    ASSERT_TRUE(portal().setFault("page /web/slow", PortalFault { .kind = PortalFault::Kind::Hold }));
    webView->loadRequest(NSURLRequest::requestWithURL_cachePolicy_timeoutInterval(URL(url("/web/slow")), NSURLRequestCachePolicy::UseProtocolCachePolicy, 0.5));
    ASSERT_TRUE(runUntil([&] { return !delegate->errors.empty(); }, kTimeout));
    EXPECT_EQ(delegate->errors[0].domain, NSURLErrorDomain);
    EXPECT_EQ(delegate->errors[0].code, -1001);

    // The page goes on with the next load; the given-up one times out once.
    webView->loadRequest(NSURLRequest::requestWithURL(URL(url("/web/next"))));
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(script("document.title"), "next");
    EXPECT_EQ(std::count_if(delegate->errors.begin(), delegate->errors.end(), [](const NSError& error) { return error.code == -1001; }), 1);
}

TEST_F(WebViewTest, AnErrorAnswerFailsTheLoadAndItsBodyIsNeverShown)
{
    servePage("/web/start", "<title>start</title>");
    webView->loadRequest(NSURLRequest::requestWithURL(URL(url("/web/start"))));
    ASSERT_TRUE(waitForLoads(1));

    struct Case {
        const char* path;
        int status;
    };
    // The stand-in's own "no fixture route" answer, and a page route that
    // answers with an error status and a body of its own.
    const std::array<Case, 2> cases { { { "/web/unknown-route", 404 }, { "/web/broken", 500 } } };
    PortalRoute broken;
    broken.name = "broken page";
    broken.pathPattern = "/web/broken";
    broken.status = 500;
    broken.body = R"({"error": "internal"})";
    portal().addRoute(broken);
    for (const auto& each : cases) {
        size_t failures = delegate->errors.size();
        webView->loadRequest(NSURLRequest::requestWithURL(URL(url(each.path))));
        ASSERT_TRUE(runUntil([&] { return delegate->errors.size() > failures && !webView->isLoading(); }, kTimeout)) << each.path;
        EXPECT_EQ(delegate->errors.back().domain, NSURLErrorDomain) << each.path;
        EXPECT_EQ(delegate->errors.back().code, -1011) << each.path;
        EXPECT_EQ(delegate->finishedLoads, 1) << each.path;
        EXPECT_EQ(script("document.title"), "start") << each.path;
        EXPECT_EQ(script("document.body.textContent.indexOf('error')"), "-1") << each.path;
    }
}

// The view made ahead for the next page has loaded a blank page: the page
// made on it has no address and nothing to reload before its own load,
// hears nothing of that blank load and has nothing to go back to.
TEST_F(WebViewTest, APageOnTheViewMadeAheadStartsAsANewOne)
{
    webView->removeFromSuperview();
    webView.reset();
    ASSERT_TRUE(runUntil([] { return WebEngine::shared()->spareViewReady(); }, kTimeout));

    webView = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
    webView->setDelegate(delegate);
    window->addSubview(webView);
    EXPECT_FALSE(WebEngine::shared()->spareViewReady());
    EXPECT_FALSE(webView->request().URL().isValid());
    webView->reload();
    URL base(url("/pages/spare.html"));
    webView->loadHTMLString_baseURL("<title>fresh</title>", base);
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(delegate->events, (std::vector<std::string> { "start", "finish" }));
    ASSERT_EQ(delegate->navigations.size(), 1u);
    EXPECT_EQ(delegate->navigations[0].address, base.absoluteString());
    EXPECT_EQ(script("document.title"), "fresh");
    EXPECT_FALSE(webView->canGoBack());
    // The next one is made when a page goes, not while this one loads.
    EXPECT_FALSE(WebEngine::shared()->spareViewReady());
}

TEST_F(WebViewTest, AViewThatGoesFreesItsPageWithEveryWidgetThePageKeeps)
{
    auto before = pagesInWindows();
    auto leaving = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
    window->addSubview(leaving);
    leaving->loadHTMLString_baseURL("<p>text</p>", URL());
    ASSERT_TRUE(runUntil([&] { return !leaving->isLoading() && leaving->stringByEvaluatingJavaScriptFromString("document.body.textContent") == "text"; }, kTimeout));
    std::vector<GtkWidget*> widgets;
    for (GtkWidget* page : pagesInWindows()) {
        if (std::find(before.begin(), before.end(), page) == before.end())
            widgets.push_back(page);
    }
    ASSERT_EQ(widgets.size(), 1u);
    // With the children the page keeps for itself, which its container
    // lists only as its internals.
    gtk_container_forall(GTK_CONTAINER(widgets.front()), +[](GtkWidget* child, gpointer list) {
        static_cast<std::vector<GtkWidget*>*>(list)->push_back(child);
    }, &widgets);
    ASSERT_GT(widgets.size(), 1u);
    size_t freed = 0;
    for (GtkWidget* widget : widgets)
        g_object_set_data_full(G_OBJECT(widget), "test-freed", &freed, +[](gpointer count) { ++*static_cast<size_t*>(count); });

    leaving->removeFromSuperview();
    leaving.reset();
    EXPECT_TRUE(runUntil([&] { return freed == widgets.size(); }, kTimeout)) << freed << " of " << widgets.size() << " freed";
}

// A web process that ends (a crash) while a page loads or shows takes the
// page with it: the page loads again in a new one, and its load fails when
// that one ends too before the load is through, rather than the page
// staying blank with a load neither done nor failed. The pages answer
// scripts only at the end: once, in the sanitizer build, the engine letting
// go of its script engine between these process ends failed the type
// check on that engine's objects, which are built without type information.
TEST_F(WebViewTest, APageWhoseWebProcessEndsLoadsAgainInANewOne)
{
    servePage("/web/first", "<title>first</title>");
    servePage("/web/lost", "<title>lost</title>");
    servePage("/web/after", "<title>after</title>");

    // The first load, on its way (its answer held) when the process ends.
    ASSERT_TRUE(portal().setFault("page /web/first", PortalFault { .kind = PortalFault::Kind::Hold, .times = 1 }));
    webView->loadRequest(NSURLRequest::requestWithURL(URL(url("/web/first"))));
    ASSERT_TRUE(runUntil([&] { return portal().requestsTo("/web/first").size() == 1; }, kTimeout));
    endWebProcesses();
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_EQ(portal().requestsTo("/web/first").size(), 2u);
    EXPECT_EQ(webView->request().URL().absoluteString(), url("/web/first"));

    // The page shown when the process ends.
    endWebProcesses();
    ASSERT_TRUE(waitForLoads(2));
    EXPECT_EQ(portal().requestsTo("/web/first").size(), 3u);
    EXPECT_EQ(webView->request().URL().absoluteString(), url("/web/first"));
    EXPECT_TRUE(delegate->errors.empty());

    // A load whose new process ends too.
    ASSERT_TRUE(portal().setFault("page /web/lost", PortalFault { .kind = PortalFault::Kind::Hold }));
    webView->loadRequest(NSURLRequest::requestWithURL(URL(url("/web/lost"))));
    ASSERT_TRUE(runUntil([&] { return portal().requestsTo("/web/lost").size() == 1; }, kTimeout));
    endWebProcesses();
    ASSERT_TRUE(runUntil([&] { return portal().requestsTo("/web/lost").size() == 2; }, kTimeout));
    endWebProcesses();
    ASSERT_TRUE(runUntil([&] { return !delegate->errors.empty(); }, kTimeout));
    EXPECT_EQ(delegate->errors[0].domain, NSURLErrorDomain);
    EXPECT_EQ(delegate->finishedLoads, 2);

    // Pages load on after it, this one and a new one.
    webView->loadRequest(NSURLRequest::requestWithURL(URL(url("/web/after"))));
    ASSERT_TRUE(waitForLoads(3));
    EXPECT_EQ(script("document.title"), "after");
    auto another = std::make_shared<UIWebView>(CGRectMake(0, 0, 320, 480));
    window->addSubview(another);
    another->loadRequest(NSURLRequest::requestWithURL(URL(url("/web/after"))));
    EXPECT_TRUE(runUntil([&] { return portal().requestsTo("/web/after").size() == 2 && !another->isLoading(); }, kTimeout));
    EXPECT_EQ(pageAnswer(*another, "document.title"), "after");
    EXPECT_EQ(portal().requestsTo("/web/lost").size(), 2u);
}
