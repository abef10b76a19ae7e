#include "common/Database.h"
#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    // Started again by a test as a second process.
    if (const int rc = zrv::test::runChildRoleIfAsked(); rc >= 0) return rc;
    // A read whose order matters must order explicitly.
    zrv::Database::setReverseUnorderedSelects(true);
    return RUN_ALL_TESTS();
}
