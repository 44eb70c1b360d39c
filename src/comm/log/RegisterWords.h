#pragma once

#include <cstdint>
#include <string>

// One register of a drive and its value in the technician's words: a parameter's code, name
// and value text from the catalogue, or the name and reading of a monitor register. The
// traffic's meaning and the listener's lines are made of these, so both say the same.
struct RegisterWords
{
    std::string reg;   // "0008H"
    std::string code;  // "F07"; empty for a register that holds no parameter
    std::string name;  // "频率上限 (Hz)", "输出频率"; empty for a register nobody named
    std::string value; // "50.00", "50.00 Hz", "运行 正转"; empty without a value
};

RegisterWords WordsOfRegister(std::uint16_t reg);
RegisterWords WordsOfRegister(std::uint16_t reg, int value);

// "0008H".
std::string HexWordText(int value);
