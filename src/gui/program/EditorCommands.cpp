/*
 * Opens each editor or viewer as a local object, so leaving the command destroys it whichever way
 * the dialog was closed.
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
}

void Discounts1Click(QWidget* parent) {
    TViewDiscountsForm form(parent);
    form.exec();
}

void HandicapTableClick(QWidget* parent, int tableOffset) {
    TViewNewHandicapsForm form(parent);
    // Set before exec, which blocks until the window is closed.
    form.GS_SL = 1;
    form.TableOffset = tableOffset;
    form.exec();
}
