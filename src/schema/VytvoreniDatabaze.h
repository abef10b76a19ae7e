// The command "Vytvoření databáze": a new encrypted database file, named in the
// main window's file dialog, replacing a file only after the user agrees. The
// open database, the login and the stored path stay as they were.
#pragma once

#include "schema/Schema.h"

namespace zrv {

struct Context;
struct FileDialogState;

class VytvoreniDatabaze {
public:
    // `cdlMain`: the main window's file dialog, whose unset properties
    // (the file name among them) keep their values between uses.
    VytvoreniDatabaze(Context& ctx, FileDialogState& cdlMain) : ctx_(ctx), cdlMain_(cdlMain) {}

    // `beforeTable` is called before each table is made; what it throws
    // fails the creation there (for tests).
    void run(const schema::BeforeTable& beforeTable = {});

private:
    bool isOpenDatabase(const QString& path) const;

    Context& ctx_;
    FileDialogState& cdlMain_;
};

}  // namespace zrv
