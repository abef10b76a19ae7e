// The rights of a group's rights string, each at its fixed position (from 1).
// A right is read only through this type; the number is the position.
#pragma once

namespace zrv {

enum class Right : int {
    Administrator = 1,  // the administration; "1" here also grants every other right
    Overview = 7,
    TaskOverview = 8,
    Export = 9,
    // The parts of a kvarel that may be modified.
    ModifyItem = 13,
    ModifyEvaluation = 14,
    ModifyRegulationEntries = 15,
    ModifyProgramme = 16,
    ModifyTasks = 17,
    ModifyNotes = 18,
    ModifyDocuments = 19,
    Scales = 25,
    Algorithms = 26,
    // Each code list: its view right, then its modify right.
    ViewCentres = 31,
    ModifyCentres = 32,
    ViewActivities = 33,
    ModifyActivities = 34,
    ViewComponents = 35,
    ModifyComponents = 36,
    ViewMonitoring = 37,
    ModifyMonitoring = 38,
    ViewRegulations = 39,
    ModifyRegulations = 40,
    ViewSources = 41,
    ModifySources = 42,
    ViewImpacts = 43,
    ModifyImpacts = 44,
    OwnSettings = 60,
    RecommendedSetting = 61,
    DatabaseChoice = 62,
    DocumentsFolder = 63,
    Threshold = 64,
};

constexpr int position(Right r) { return static_cast<int>(r); }

}  // namespace zrv
