#include "gui/tables/USet_PDO_Access.h"

#include "core/tables/canopen_tables.h"

namespace quillon::gui {

namespace {

RuleTableWindowSetup pdoSetup() {
    RuleTableWindowSetup s;
    s.className = QStringLiteral("TFSet_PDO_Access");
    s.clientSize = {798, 337};
    s.captionText = 2000;
    s.descText = 2001;
    s.buttons = {2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 2013};
    s.file = &registry::projectFileEntry(project::StepFile::PDO_CANopen);
    s.tables = {{2091, 2014, QStringLiteral("TS_Receive_PDO")},
                {2091, 2015, QStringLiteral("TS_Transmit_PDO")}};
    return s;
}

}  // namespace

TFSet_PDO_Access::TFSet_PDO_Access(AppContext& ctx, QWidget* parent)
    : CanopenTableWindow(ctx, pdoSetup(), parent) {}

}  // namespace quillon::gui
