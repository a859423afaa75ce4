#pragma once
#include <string>
#include <vector>

#include "gui/widgets/rule_table_window.h"

namespace quillon::gui {

// The SNMP trap access tables (SNMP_Trap.xml): the "SNMP Read" and "SNMP Write" pages, 256
// entries each. The index column numbers the enabled entries only; it is renumbered whenever
// an Enable cell or the rows change. The Read and Write descriptions must all differ.
class TFSNMP_Trap_Access final : public RuleTableWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFSNMP_Trap_Access)
  public:
    explicit TFSNMP_Trap_Access(AppContext& ctx, QWidget* parent = nullptr);

    // Both tables, then the descriptions across them (texts::ErrorDescriptionsMustBeAll).

    // The index texts of table i (0: Read, 1: Write), one per grid row.
    const std::vector<std::string>& rowNumbers(int i) const {
        return m_numbers[static_cast<std::size_t>(i)];
    }

  protected:
    // Makes the controls; run once, by the constructor.
    void buildControls();
    void prepareTables() override;

  private:
    void renumber(int i);

    std::vector<std::string> m_numbers[2];
};

// Representative data for the screenshot mode: writes a few Read and Write entries into the
// active configuration's SNMP_Trap.xml.
void writeSampleSnmpTrap(const AppContext& ctx);

}  // namespace quillon::gui
