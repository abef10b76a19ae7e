// The one way a test sets a static test seam of the program
// (Database::beforeWriteLockForTest and the like): the seam holds the test's
// body while this object lives, and is emptied when it goes, however the test
// ends, so that no seam points into a finished test's stack.
#pragma once

#include <functional>
#include <utility>

namespace zrv::test {

template <typename Signature>
class ScopedHook {
public:
    explicit ScopedHook(std::function<Signature>& seam, std::function<Signature> body = {}) : seam_(seam) {
        seam_ = std::move(body);
    }
    ~ScopedHook() { seam_ = nullptr; }
    // Another body from now on (empty: the seam does nothing).
    void set(std::function<Signature> body) { seam_ = std::move(body); }
    void clear() { seam_ = nullptr; }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

private:
    std::function<Signature>& seam_;
};

}  // namespace zrv::test
