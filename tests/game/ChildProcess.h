#pragma once
// A test's body run in a forked child, for what must stay the child's alone (a file-size limit, a
// lowered user). The child cannot report through the test framework, so it answers with the list
// of its faults, which the parent reports as one failure.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <functional>
#include <sstream>
#include <string>

namespace tarnwell::game::testing {

/// The unprivileged user a root child becomes, for whom permissions hold.
inline constexpr uid_t kUnprivileged = 65534;

// Runs `body` in a forked child; what it returns is the child's list of faults, reported here.
inline void InChild(const std::function<std::string()>& body) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        std::string faults;
        try {
            faults = body();
        } catch (const std::exception& e) {
            faults = std::string("the run ended with ") + e.what();
        }
        (void)!::write(pipe[1], faults.data(), faults.size());
        ::close(pipe[1]);
        std::_Exit(faults.empty() ? 0 : 1);  // nothing of the parent's is run twice
    }
    ::close(pipe[1]);
    std::string faults;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        faults.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the child was killed by signal " << WTERMSIG(status);
    EXPECT_TRUE(faults.empty()) << faults;
}

/// What the run found wrong, in the child's words.
class Faults {
public:
    void Check(bool ok, const std::string& what) {
        if (!ok)
            out_ << what << "\n";
    }
    [[nodiscard]] std::string Text() const { return out_.str(); }

private:
    std::ostringstream out_;
};

/// In a child: becomes kUnprivileged when root, so that permissions hold. False when it could not.
inline bool BecomeUnprivileged() {
    return ::geteuid() != 0 || (::setgid(kUnprivileged) == 0 && ::setuid(kUnprivileged) == 0);
}

}  // namespace tarnwell::game::testing
