/*
 * Starts widget tests under a QApplication, offscreen unless a platform is already set, or runs a
 * child role when started as one.
 */
#include "common/Database.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Started again by a test as a second process.
    if (const int rc = zrv::test::runChildRoleIfAsked(); rc >= 0) return rc;
    zrv::Database::setReverseUnorderedSelects(true);
    return RUN_ALL_TESTS();
}
