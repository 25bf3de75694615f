// The fuzz target's input format and its operation selectors. The seed
// writer (make_seeds.py) reads the enum below from this file, and the
// arithmetic operators from tvref::model::Arith (tests/tv_ref_models.h).
//
// An input is four numbers, then operations until the input ends (at most
// 48). Reading past the end gives zero bytes.
//   number:    a length byte and a scale byte (ReadLenScale), a text
//              (ReadText), a byte whose value modulo 4 picks the parse form
//   operation: a selector byte, taken modulo FuzzOp::Count, then the
//              operands of that operation (fuzz_ops_*.cpp); a slot is a
//              byte modulo 4, an operator byte is a tvref::model::Arith
//              (Binary adds one: DoBinaryOp with any code).
// Seeds hold one byte per selector; a change of the numbers below makes the
// committed seeds another input, which the CTest test fuzz_seeds_current
// reports.
#ifndef TV_FUZZ_OPCODES_H
#define TV_FUZZ_OPCODES_H

namespace tvfuzz {

// Operations with more than one selector come that much more often.
enum class FuzzOp : int {
    Parse = 0,                 // slot, text, form
    SetLenScale = 1,           // slot, length, scale
    Round = 2,                 // slot, scale
    Assign = 3,                // target slot, source slot
    Compound = 4,              // operator, target slot, operand slot
    Compound2 = 5,             //   (the same)
    Compound3 = 6,             //   (the same)
    Binary = 7,                // operator, left slot, right slot, result slot
    Binary2 = 8,               //   (the same)
    IntOperand = 9,            // + * / (modulo 3), slot, result slot, integer
    Divide = 10,               // dividend slot, divisor slot, targets byte
    Pow = 11,                  // slot, result slot, power
    IncDec = 12,               // form (++x --x x++ x--), slot
    Unary = 13,                // form (-x abs +x), slot, result slot
    Parts = 14,                // integer or decimal part, slot, result slot
    Convert = 15,              // slot
    CompareValue = 16,         // value type, slot, value
    CompareNumbers = 17,       // slot, slot
    Streams = 18,              // slot, output (width) or input (text)
    Defaults = 19,             // length, scale
    Construct = 20,            // value type, result slot, value
    AssignValueOrRawText = 21, // odd: value type, slot, value; even: text
    Count = 22
};

// The type of a value from the input (CompareValue modulo 9, Construct modulo
// 11, the assignment of AssignValueOrRawText modulo 7): the six integer types
// take an integer (ReadInteger) cut to the type, Double a double
// (ReadDouble), Text and CString a text (ReadText, up to its first NUL);
// LenScale is the (length, scale) constructor (two Range(-3, 103)), Copy the
// copy constructor (a slot).
enum class ValueType : int {
    Short = 0,
    UShort = 1,
    Int = 2,
    UInt = 3,
    Long = 4,
    ULong = 5,
    Double = 6,
    Text = 7,
    CString = 8,
    LenScale = 9,
    Copy = 10
};

} // namespace tvfuzz

#endif // TV_FUZZ_OPCODES_H
