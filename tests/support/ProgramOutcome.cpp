/*
 * Runs a program to its end through GLib and turns its wait status into an exit code. The caller
 * blocks meanwhile, and a program that cannot start fails the running test.
 */
#include "tests/support/ProgramOutcome.h"

#include <gtest/gtest.h>
#include <glib.h>

#include <sys/wait.h>

ProgramOutcome ProgramOutcome::run(const std::vector<std::string>& argv, const std::vector<std::string>& unset)
{
    // Copied because the spawn call takes mutable char pointers; the copies must outlive
    // `argvPointers`.
    std::vector<std::string> arguments = argv;
    std::vector<char*> argvPointers;
    for (auto& argument : arguments)
        argvPointers.push_back(argument.data());
    argvPointers.push_back(nullptr);

    gchar** environment = g_get_environ();
    for (const std::string& name : unset)
        environment = g_environ_unsetenv(environment, name.c_str());

    ProgramOutcome outcome;
    gchar* output = nullptr;
    gchar* errors = nullptr;
    gint status = 0;
    GError* error = nullptr;
    bool ran = g_spawn_sync(nullptr, argvPointers.data(), environment, G_SPAWN_DEFAULT, nullptr, nullptr, &output, &errors, &status, &error);
    g_strfreev(environment);
    if (!ran) {
        ADD_FAILURE() << "cannot run " << argv.front() << ": " << error->message;
        g_clear_error(&error);
        return outcome;
    }
    outcome.output = output ? output : "";
    outcome.errors = errors ? errors : "";
    g_free(output);
    g_free(errors);
    // The check succeeds only for exit code 0; otherwise an exit with 3 gives 3, and death by a
    // signal gives -1.
    outcome.exitCode = g_spawn_check_wait_status(status, nullptr) ? 0 : (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return outcome;
}
