// Scaling the design with a paper of another size, offered by the printer setup and the print
// dialog alike: the question, and yes as one step of the undo history.
#pragma once

#include "document/page_units.h"

class CEditHistory;
class IUserPrompts;
class QWidget;

// When the papers differ by more than 20 % in size, asks whether the design (margins, bands, the
// list and every font) grows or shrinks with the paper; yes scales the calendar by the papers'
// ratio as one step "用紙に合わせる". True when the design was scaled.
bool OfferPaperFit(CEditHistory& history, IUserPrompts& prompts, QWidget* parent, PageSize from,
                   PageSize to);
