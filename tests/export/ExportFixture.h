// The export's test bench: a copy of a database file made by the creation
// code with the administrator logged in, the shell's and the export's
// windows registered, helpers that store kvarely with their tasks and
// regulation entries, and a folder for the workbooks.
#pragma once

#include "WorkbookReader.h"
#include "export/ExportForms.h"
#include "export/ExportProgress.h"
#include "export/frmExportXls.h"
#include "shell/Startup.h"
#include "support/CopiedDatabase.h"

#include <gtest/gtest.h>
#include <QDir>
#include <utility>
#include <vector>

namespace zrv::test {

using Fields = std::vector<std::pair<const char*, QVariant>>;

// Records what the run shows; `onEvents` runs where input is let through.
class RecordingProgress : public ExportProgress {
public:
    void open(const QString& c, int n) override {
        caption = c;
        max = n;
        log << QStringLiteral("open");
    }
    void setLabel(const QString& t) override { labels << t; }
    void setValue(int v) override { values << v; }
    void letEventsThrough() override {
        ++passes;
        if (onEvents) onEvents(passes);
    }
    void close() override { log << QStringLiteral("close"); }

    QString caption;
    int max = -1;
    QStringList labels, log;
    QList<int> values;
    int passes = 0;
    std::function<void(int)> onEvents;
};

class ExportTest : public ::testing::Test, public LoggedInBench<> {
protected:
    ExportTest() {
        registerShellForms(ctx);
        registerExportForms(ctx);
    }

    void addKvarel(int id, const Fields& fields = {}) {
        QString names = QStringLiteral("id"), marks = QStringLiteral("?");
        Params values{id};
        for (const auto& [name, value] : fields) {
            names += QStringLiteral(", ") + QLatin1String(name);
            marks += QStringLiteral(", ?");
            values << value;
        }
        db().execute(QStringLiteral("INSERT INTO kvarely (%1) VALUES (%2)").arg(names, marks), values);
    }
    void addTask(int kvarel, const QVariant& termin, const QVariant& zodpovida, const QVariant& ukol) {
        db().execute(QStringLiteral("INSERT INTO ukoly (id_kvarelu, termin, zodpovida, ukol) VALUES (?, ?, ?, ?)"),
                     {kvarel, termin, zodpovida, ukol});
    }
    void addEntry(int kvarel, const QVariant& predpis, const QVariant& paragraf, const QVariant& odstavec,
                  const QVariant& pozadavek) {
        db().execute(
            QStringLiteral(
                "INSERT INTO legislativa (id_kvarelu, predpis, paragraf, odstavec, pozadavek) VALUES (?, ?, ?, ?, ?)"),
            {kvarel, predpis, paragraf, odstavec, pozadavek});
    }
    // Evaluation types 1..names.size() named, the others unused.
    void setTypes(const QStringList& names) {
        for (int k = 1; k <= 10; ++k)
            db().execute(QStringLiteral("UPDATE hodnoceni SET typ=? WHERE cr BETWEEN ? AND ?"),
                         {k <= names.size() ? names[k - 1] : QString(), 10 * (k - 1) + 1, 10 * (k - 1) + 7});
    }

    frmExportXls* openWindow() {
        ctx.forms.show(frmExportXls::kName);
        return ctx.forms.find<frmExportXls>(frmExportXls::kName);
    }
    QString out(const QString& name = QStringLiteral("vystup.xlsx")) const { return files.path(name); }
    // Files in the workbook folder, hidden ones included.
    QStringList folderFiles() const {
        return QDir(files.root()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    TempDir files;
};

}  // namespace zrv::test
