#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/common/result.h"
#include "core/eip/eds_assembly.h"
#include "core/eip/eds_connections.h"
#include "core/eip/scan_list.h"

namespace quillon::eip {

// The first scan-list row (1..10) whose IP Address and Instance T > O cells are both empty
// after trimming; 0 when there is none.
int firstFreeScanRow(const ScanList& list);

// What an import did.
struct EdsImportOutcome {
    int row = 0;  // the row filled; 0 when no row was free (nothing changed)
    // The configuration assembly could not be decoded: the row keeps the connection values and
    // the key, with an empty Data Segment and no target configuration. The message names the
    // EDS file and the parameter.
    common::Status error;
};

// Applies the chosen connection of an EDS file to the first free row, as the Import EDS
// button does: connection points, instances and header sizes from the selection grid's cells,
// the electronic key (unless the identity is all zero), and, when the connection names a
// configuration assembly, a new target configuration and its Data Segment text. The row's
// Enable boxes, IP Address, Start/Num, Time Poll, Reset Data and Mnemonic are left alone.
// `edsPath` is stored as the configuration's FileName (made absolute).
// A configuration that needs more bytes than a data segment holds is an error naming the file,
// the connection and the limit.
EdsImportOutcome importEdsConnection(ScanList& list, const std::string& edsPath,
                                     const EdsDeviceIdentity& device, const TConnData& connection,
                                     char decimalSeparator);

// The same with the file already read (`eds` holds its text; edsPath names it).
EdsImportOutcome importEdsConnection(ScanList& list, const std::string& edsPath,
                                     const EdsDocument& eds, const TConnData& connection,
                                     char decimalSeparator);

// The same into the given row (1..10), such as the row a network browse has just filled.
EdsImportOutcome importEdsConnectionIntoRow(ScanList& list, int row, const std::string& edsPath,
                                            const EdsDeviceIdentity& device,
                                            const TConnData& connection, char decimalSeparator);

// The cells an EDS connection states: Num Output from the O > T size, Num Input from the
// T > O size, Time Poll from the RPI (microseconds in the EDS, milliseconds in the cell,
// rounded up, at least 1). Each is a plain number or a ParamN reference whose parameter has
// a default; anything else leaves the value out. A size field left empty takes the size of
// the assembly the direction's format field names (see connectionDirectionSize).
struct ConnectionCellValues {
    std::optional<std::int64_t> numOutput;
    std::optional<std::int64_t> numInput;
    std::optional<std::int64_t> timePoll;
};
ConnectionCellValues connectionCellValues(const TConnData& connection,
                                          const std::vector<std::string>& edsLines);
ConnectionCellValues connectionCellValues(const TConnData& connection, EdsParamsIndex& params);

// The size in bytes of one direction of a connection: its size field (a number, or ParamN:
// that parameter's default); when the field is empty, the declared size of the assembly the
// format field names ("Assem150"), or when that is empty too, the sum of the assembly's member
// sizes (bits / 8, nested assemblies in place, as the configuration reader flattens them).
// Nothing when none of these gives a size of 0..65535.
std::optional<std::int64_t> connectionDirectionSize(const std::string& sizeField,
                                                    const std::string& formatField,
                                                    const std::vector<std::string>& edsLines);

// Fills the row's empty Num Output, Num Input and Time Poll cells from `values`, and proposes
// its empty Start Input and Start Output cells as the first byte after the highest Start + Num
// of the other enabled rows with an IP Address. Cells that hold text are left alone.
void fillConnectionCells(ScanList& list, int row, const ConnectionCellValues& values);

// The same, reading the connection's values from the EDS file at `edsPath`.
void fillConnectionCellsFromEds(ScanList& list, int row, const TConnData& connection,
                                const std::string& edsPath);

// The prefill of the import (the selection window's box on), after importEdsConnection filled
// `outcome.row`: the cells of fillConnectionCellsFromEds, an empty Mnemonic from the product
// name of the "[Device]" section, and the Enable Key and Enable Data Segment boxes ticked when
// the import filled the electronic key and the data segment.
void prefillImportedRow(ScanList& list, const EdsImportOutcome& outcome,
                        const EdsDeviceIdentity& device, const TConnData& connection,
                        const std::string& edsPath);

}  // namespace quillon::eip
