/*
 * Runs each dialog from the stack, so a command blocks in exec() until its window closes; only the
 * course command has work left afterwards, saving the settings and recolouring a visible
 * dual-course screen.
 */
#include "gui/program/EditorCommands.h"

#include "core/files/SettingsFile.h"
#include "gui/program/EditCourseForm.h"
#include "gui/program/EditPacesettersForm.h"
#include "gui/program/ViewDiscountsForm.h"
#include "gui/program/ViewNewHandicapsForm.h"

void Pacesetters1Click(QWidget* parent) {
    TEditPacesettersForm form(parent);
    form.exec();
}

void CourseDescriptions1Click(QWidget* parent) {
    TEditCourseForm form(parent);
    form.exec();
    SaveDefaults();
    // The dual-course screen paints its halves in the courses' colours and keys them by the names.
    QWidget* main = parent ? parent->window() : nullptr;
    QWidget* dual = main ? main->findChild<QWidget*>(QStringLiteral("DualCourseForm")) : nullptr;
    // Called by name through Qt's meta-object system, so SetColors must remain a slot or invokable
    // method there.
    if (dual && dual->isVisible()) QMetaObject::invokeMethod(dual, "SetColors");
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
