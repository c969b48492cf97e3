#include "gui/program/EditorCommands.h"

#include "core/exchange/TimingResultImport.h"
#include "core/files/SettingsFile.h"
#include "gui/program/EditCourseForm.h"
#include "gui/program/EditPacesettersForm.h"
#include "gui/program/HighSchoolExplanationForm.h"
#include "gui/program/MainForm.h"
#include "gui/program/ViewDiscountsForm.h"
#include "gui/program/ViewNewHandicapsForm.h"
#include "gui/program/ViewVLMPointsForm.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

QMenu* MenuOf(TMainForm& main, const char* name) {
    return main.findChild<QMenu*>(QLatin1String(name));
}

template <typename F> QAction* Item(QMenu* menu, const char* name, const char* caption, QObject* context, F handler) {
    QAction* action = new QAction(QString::fromLatin1(caption), menu);
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, context, handler);
    menu->addAction(action);
    return action;
}

QMenu* SubMenu(QMenu* parent, const char* name, const char* caption) {
    if (auto* existing = parent->findChild<QMenu*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) return existing;
    auto* menu = new QMenu(QString::fromLatin1(caption), parent);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    // Imports stand above the closing part of the File menu (its last separator and Exit).
    QAction* before = nullptr;
    const QList<QAction*> actions = parent->actions();
    for (int i = static_cast<int>(actions.size()) - 1; i >= 0 && !before; --i)
        if (actions[i]->isSeparator()) before = actions[i];
    parent->insertMenu(before, menu);
    return menu;
}

} // namespace

void AddEditorCommands(TMainForm& main, TViewVLMPointsForm& points, THighSchoolExplanationForm& rules) {
    QWidget* parent = &main;
    main.EditPacesetters = [parent] { Pacesetters1Click(parent); };
    if (QMenu* edit = MenuOf(main, "Edit1")) {
        Item(edit, "Pacesetters1", "Edit &Pacesetters", &main, [parent] { Pacesetters1Click(parent); });
        Item(edit, "CourseDescriptions1", "&Course Descriptions", &main, [parent] { CourseDescriptions1Click(parent); });
    }
    if (QMenu* view = MenuOf(main, "View1")) {
        Item(view, "Discounts1", "&Discounts", &main, [parent] { Discounts1Click(parent); });
        QMenu* tables = view->addMenu(QStringLiteral("&Handicap Tables"));
        tables->setObjectName(QStringLiteral("HandicapTables1"));
        tables->menuAction()->setObjectName(QStringLiteral("HandicapTables1"));
        Item(tables, "Male3", "&Male", &main, [parent] { HandicapTableClick(parent, 0); });
        Item(tables, "Female3", "&Female", &main, [parent] { HandicapTableClick(parent, 1); });
        Item(view, "VLMPoints1", "VLM Points", &main, [&points] { points.exec(); });
    }
    if (QMenu* file = MenuOf(main, "File1")) {
        QMenu* import = SubMenu(file, "Import1", "&Import");
        Item(import, "ImportBrowerTimingFile1", "Import Brower Timing File", &main, [] { ImportBrowerTimingFile(); });
    }
    if (auto* button = main.findChild<QPushButton*>(QStringLiteral("HighSchoolRulesButton"))) {
        button->setEnabled(true);
        QObject::connect(button, &QPushButton::clicked, &main, [&rules] { rules.exec(); });
    }
}

void Pacesetters1Click(QWidget* parent) {
    TEditPacesettersForm form(parent);
    form.exec();
}

void CourseDescriptions1Click(QWidget* parent) {
    TEditCourseForm form(parent);
    form.exec();
    SaveDefaults();
}

void Discounts1Click(QWidget* parent) {
    TViewDiscountsForm form(parent);
    form.exec();
}

void HandicapTableClick(QWidget* parent, int tableOffset) {
    TViewNewHandicapsForm form(parent);
    form.GS_SL = 1;
    form.TableOffset = tableOffset;
    form.exec();
}
