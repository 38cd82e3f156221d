// Helpers of the barcode tests: the record's symbol as module bits, drawn as an image, and the
// outside programs (zint, zbarimg) that judge it.
#pragma once

#include <string>
#include <vector>

class CPBarCodeDlg;

namespace barcodetest {

// Sets the record's type and data and encodes it.
void Encode(CPBarCodeDlg& dlg, int nType, const std::string& data, const std::string& addOn = std::string());
// Sets Code 128 data as the given tokens (the start keyword first) and encodes it.
void EncodeCode128(CPBarCodeDlg& dlg, const std::vector<std::string>& tokens);

// The symbol of the record's encoded state as one character per module ('1' bar, '0' space):
// the guards from the layout, the element string between them, nGapModules spaces between
// symbol characters where the layout has a gap, and a wide element nWideModules modules wide.
// For an ISSN symbol the two-digit add-on follows nAddOnGap modules after the main symbol.
std::string ModuleBits(const CPBarCodeDlg& dlg, int nWideModules, int nGapModules, int nAddOnGap = 9);

// The hexadecimal form zint --dump prints: groups of four modules as hex digits, two digits
// to a group, the last digit filled with spaces as zeros.
std::string DumpForm(const std::string& bits);

// Runs a shell command; its standard output (standard error is dropped) and exit code.
std::string RunProgram(const std::string& command, int* pExit = nullptr);

// zint --dump of the data in symbology nZintType; empty when zint refuses it.
std::string ZintDump(int nZintType, const std::string& data, const std::string& options = std::string());

// Draws the module bits as bars (nPixels per module, with quiet zones) into a PNG file.
void WriteSymbolImage(const std::string& bits, const std::string& path, int nPixels = 4);

// zbarimg's lines ("TYPE:data") for the image, with the extra -S settings given.
std::string Decode(const std::string& path, const std::string& settings = std::string());

} // namespace barcodetest
