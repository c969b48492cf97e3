/*
 * Defines the one view record; no course starts with timed texts.
 */
#include "core/program/HeaderPageView.h"

HeaderPageViewType HeaderPageView;
