#include "common/Database.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    // A read whose order matters must order explicitly.
    zrv::Database::setReverseUnorderedSelects(true);
    return RUN_ALL_TESTS();
}
