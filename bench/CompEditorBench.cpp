// The competitor editor with a racer database of 500,000 racers: the time from a keystroke in the name field
// to the look-up list filled and painted, the time to open the editor on a competitor of a full race, and the
// time from New Comp to a typed bib in the bib field.

#include "RacerGenerator.h"
#include "core/files/Defaults.h"
#include "core/files/SetDataPath.h"
#include "core/race/HeaderPage.h"
#include "core/race/RunPool.h"
#include "core/race/TextAndTime.h"
#include "gui/program/CompEditorForm.h"
#include "support/SampleRace.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// The database, the race and the editor, made once for all benchmarks.
struct EditorScene {
    EditorScene() {
        WriteRacerFile((folder.Path() / DBFileName).string(), GenerateRacers(MaxDBRecords));
        DataPath = folder.Path().string() + "/";
        OpenDatabase();
        LoadSampleRace(MaxComps);
        form = std::make_unique<TEditCompForm>();
    }
    ~EditorScene() { CloseDatabase(); }
    TempFolder folder;
    ScopedPrompter prompter;
    std::unique_ptr<TEditCompForm> form;
};

std::unique_ptr<EditorScene> scene;

EditorScene& Scene() {
    if (!scene) scene = std::make_unique<EditorScene>();
    return *scene;
}

// A last name whose search lists a few racers, typed but for its last letter.
std::string RareName() {
    for (const DBCompType& r : GenerateRacers(2000)) {
        int count = 0;
        DBListType list;
        SearchDatabase(DBUpperCase(r.LastName.str()), count, list);
        if (count >= 3 && count <= 30) return r.LastName.str();
    }
    throw std::runtime_error("no rare name");
}

void BM_EditorKeystrokeLookup(benchmark::State& state) {
    TEditCompForm& form = *Scene().form;
    const std::string name = RareName();
    form.Model().Clear();
    form.show();
    auto* last = form.findChild<QLineEdit*>(QStringLiteral("LastNameEdit"));
    auto* list = form.findChild<QTableWidget*>(QStringLiteral("DBListGrid"));
    last->setFocus();
    QApplication::processEvents();
    for (std::size_t i = 0; i + 1 < name.size(); ++i)
        QTest::keyClick(last, name[i]);
    bool typed = false;
    for (auto _ : state) {
        // Each keystroke changes the text: the last letter, then Backspace, and so on.
        if (typed)
            QTest::keyClick(last, Qt::Key_Backspace);
        else
            QTest::keyClick(last, name.back());
        typed = !typed;
        QApplication::processEvents();
        benchmark::DoNotOptimize(list->rowCount());
    }
    const int matches = CompEditorModel::MatchCount;
    if (typed && (matches < 1 || matches > DBListSize || list->rowCount() != matches + 1))
        state.SkipWithError("the look-up list was not filled");
    form.hide();
}

void BM_EditorOpenCompetitor(benchmark::State& state) {
    TEditCompForm& form = *Scene().form;
    int slot = 1;
    for (auto _ : state) {
        QTimer::singleShot(0, &form, [&form] { form.reject(); });
        benchmark::DoNotOptimize(form.EditCompetitor(Race.Comps[slot]));
        slot = slot % Race.NumComps + 1;
    }
}

// New Comp until the bib typed into the field that has the focus stands in the bib field.
void BM_EditorNewCompToBibTyped(benchmark::State& state) {
    TEditCompForm& form = *Scene().form;
    auto* bib = form.findChild<QLineEdit*>(QStringLiteral("BibEdit"));
    bool typedIntoBib = true;
    for (auto _ : state) {
        QTimer::singleShot(0, &form, [&] {
            // Keys go where the editor put the focus (the window is not active in a benchmark).
            if (!form.focusWidget()) {
                typedIntoBib = false;
                form.reject();
                return;
            }
            for (char c : {'4', '0', '7'})
                QTest::keyClick(form.focusWidget(), c);
            typedIntoBib = typedIntoBib && bib->text() == QStringLiteral("407");
            form.reject();
        });
        CompType fresh;
        benchmark::DoNotOptimize(form.NewCompetitor(fresh));
    }
    if (!typedIntoBib) state.SkipWithError("the typed bib did not reach the bib field");
}

} // namespace

BENCHMARK(BM_EditorKeystrokeLookup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorOpenCompetitor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorNewCompToBibTyped)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scene.reset();
    return 0;
}
