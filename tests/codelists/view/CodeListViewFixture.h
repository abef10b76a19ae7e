// The code-list windows through the real main window, offscreen: a new
// database file from the creation code, the administrator logged in, the
// shell's and the code lists' windows registered, the main window active.
#pragma once

#include "codelists/CodeListForms.h"
#include "codelists/view/CodeListViews.h"
#include "support/ViewBench.h"

#include <gtest/gtest.h>
#include <QMainWindow>
#include <QTest>

namespace zrv::test {

class CodeListViewFixture : public ViewBench {
protected:
    void SetUp() override {
        startLoggedIn([this] {
            registerCodeListForms(ctx);
            registerCodeListViews(host, ctx);
        });
    }
};

}  // namespace zrv::test
