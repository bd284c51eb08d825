// A driver operation called through Invoke with its argument in every variant type the host's
// automation may send: each is converted as the automation would, a value out of range and an
// unconvertible type fail the call without running the operation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "host/ReferencedObject.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/QuillDriver.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

constexpr auto kCatastrophicFailure = static_cast<HRESULT>(0x8000FFFF);

// The storage a by-reference argument points at.
union TCell {
  char I1;
  SHORT I2;
  LONG I4;
  LONGLONG I8;
  int Int;
  std::uint8_t UI1;
  std::uint16_t UI2;
  ULONG UI4;
  ULONGLONG UI8;
  unsigned int UInt;
  float R4;
  double R8;
  VARIANT_BOOL Bool;
};

// Stores `value` as type `vt` in `cell`, and answers a VARIANT holding it: by value, or by
// reference to the cell.
TVariant Holding(VARTYPE vt, double value, bool byRef, TCell& cell) {
  switch (vt) {
    case VT_I1: cell.I1 = static_cast<char>(value); break;
    case VT_I2: cell.I2 = static_cast<SHORT>(value); break;
    case VT_I4: cell.I4 = static_cast<LONG>(value); break;
    case VT_I8: cell.I8 = static_cast<LONGLONG>(value); break;
    case VT_INT: cell.Int = static_cast<int>(value); break;
    case VT_UI1: cell.UI1 = static_cast<std::uint8_t>(value); break;
    case VT_UI2: cell.UI2 = static_cast<std::uint16_t>(value); break;
    case VT_UI4: cell.UI4 = static_cast<ULONG>(value); break;
    case VT_UI8: cell.UI8 = static_cast<ULONGLONG>(value); break;
    case VT_UINT: cell.UInt = static_cast<unsigned int>(value); break;
    case VT_R4: cell.R4 = static_cast<float>(value); break;
    case VT_R8: cell.R8 = value; break;
    case VT_BOOL: cell.Bool = value != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: ADD_FAILURE() << "no cell for type " << vt;
  }
  TVariant v;
  if (byRef) {
    v.Ptr()->vt = static_cast<VARTYPE>(vt | VT_BYREF);
    v.Ptr()->byref = &cell;  // every member of the cell starts at its address
  } else {
    v.Ptr()->vt = vt;
    std::memcpy(&v.Ptr()->llVal, &cell, sizeof cell);
  }
  return v;
}

struct TIndexCase {
  const char* What;
  VARTYPE Type;
  double Value;
  std::int32_t Index;  // the index the driver must see
};

class ArgumentConversion : public ::testing::TestWithParam<bool> {
 protected:
  TComPtr<IDispatch> FDriver = LoadedPlugin().Driver(0);
  // The driver's I/O standards are shared objects: the same index answers the same object.
  IDispatch* StandardAt(std::int32_t index) {
    const auto r = Invoke(FDriver.Get(), DeviceInformationId::GetIOStandard, {TVariant(index)});
    EXPECT_EQ(r.Status, S_OK);
    return r.Value.Raw().pdispVal;
  }
};

TEST_P(ArgumentConversion, EveryIntegerAndRealTypeReachesAnIntegerArgument) {
  const bool byRef = GetParam();
  const TIndexCase cases[] = {
      {"VT_I1", VT_I1, 2, 2},           {"VT_I2", VT_I2, 3, 3},     {"VT_I4", VT_I4, 4, 4},
      {"VT_I8", VT_I8, 5, 5},           {"VT_INT", VT_INT, 6, 6},   {"VT_UI1", VT_UI1, 7, 7},
      {"VT_UI2", VT_UI2, 8, 8},         {"VT_UI4", VT_UI4, 9, 9},   {"VT_UI8", VT_UI8, 10, 10},
      {"VT_UINT", VT_UINT, 11, 11},     {"VT_R4", VT_R4, 12.25, 12}, {"VT_R8", VT_R8, 13.5, 14},  // halves to even
      {"VT_BOOL false", VT_BOOL, 0, 0}, {"VT_I2 negative", VT_I2, -1, -1},
  };
  for (const TIndexCase& c : cases) {
    SCOPED_TRACE(c.What);
    TCell cell{};
    const auto r = Invoke(FDriver.Get(), DeviceInformationId::GetIOStandard, {Holding(c.Type, c.Value, byRef, cell)});
    ASSERT_EQ(r.Status, S_OK);
    ASSERT_EQ(r.Value.Type(), VT_DISPATCH);
    EXPECT_EQ(r.Value.Raw().pdispVal, StandardAt(c.Index));
  }
}

TEST_P(ArgumentConversion, AValueOutOfRangeOrOfAnotherTypeFailsTheCall) {
  const bool byRef = GetParam();
  const TIndexCase cases[] = {
      {"VT_R8 beyond 32 bits", VT_R8, 1e12, 0},
      {"VT_R4 below 32 bits", VT_R4, -1e10, 0},
  };
  for (const TIndexCase& c : cases) {
    SCOPED_TRACE(c.What);
    TCell cell{};
    const auto r = Invoke(FDriver.Get(), DeviceInformationId::GetIOStandard, {Holding(c.Type, c.Value, byRef, cell)});
    EXPECT_EQ(r.Status, kCatastrophicFailure);
    EXPECT_EQ(r.Value.Type(), VT_EMPTY);
  }
  // An object where an integer is expected, and an error value.
  IDispatch* objectCell = FDriver.Get();
  TVariant object(FDriver.Get());
  if (byRef) {
    object = TVariant();
    object.Ptr()->vt = VT_DISPATCH | VT_BYREF;
    object.Ptr()->ppdispVal = &objectCell;
  }
  EXPECT_EQ(Invoke(FDriver.Get(), DeviceInformationId::GetIOStandard, {object}).Status, kCatastrophicFailure);
  TVariant error;
  error.Ptr()->vt = VT_ERROR;
  EXPECT_EQ(Invoke(FDriver.Get(), DeviceInformationId::GetIOStandard, {error}).Status, kCatastrophicFailure);
}

INSTANTIATE_TEST_SUITE_P(ByValueAndByReference, ArgumentConversion, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "ByReference" : "ByValue"; });

TEST(ArgumentConversionTest, TextsAndTheEmptyVariantReachAnIntegerArgument) {
  TComPtr<IDispatch> driver = LoadedPlugin().Driver(0);
  const auto standard = [&](TVariant arg) {
    const auto r = Invoke(driver.Get(), DeviceInformationId::GetIOStandard, {std::move(arg)});
    EXPECT_EQ(r.Status, S_OK);
    return r.Value.Raw().pdispVal;
  };
  EXPECT_EQ(standard(TVariant("3")), standard(TVariant(std::int32_t{3})));
  EXPECT_EQ(standard(TVariant()), standard(TVariant(std::int32_t{0})));
  EXPECT_EQ(Invoke(driver.Get(), DeviceInformationId::GetIOStandard, {TVariant("99999999999")}).Status,
            kCatastrophicFailure);
}

// An object that answers IUnknown only.
class TUnknownOnly : public TReferencedObject {};

struct TObjectCase {
  const char* What;
  VARTYPE Type;
};

TEST(ArgumentConversionTest, AnObjectArgumentArrivesAsDispatchOrUnknownAndByReference) {
  TComPtr<IDispatch> driver = LoadedPlugin().Driver(0);
  TComPtr<IDispatch> device = LoadedPlugin().Driver(1);  // any dispatch object will do
  const TObjectCase cases[] = {
      {"VT_DISPATCH", VT_DISPATCH},
      {"VT_UNKNOWN", VT_UNKNOWN},
      {"VT_DISPATCH by reference", VT_DISPATCH | VT_BYREF},
      {"VT_UNKNOWN by reference", VT_UNKNOWN | VT_BYREF},
  };
  for (const TObjectCase& c : cases) {
    SCOPED_TRACE(c.What);
    IDispatch* dispatchCell = device.Get();
    IUnknown* unknownCell = device.Get();
    TVariant arg;
    arg.Ptr()->vt = c.Type;
    switch (c.Type) {
      case VT_DISPATCH: arg.Ptr()->pdispVal = device.Get(), device->AddRef(); break;
      case VT_UNKNOWN: arg.Ptr()->punkVal = device.Get(), device->AddRef(); break;
      case VT_DISPATCH | VT_BYREF: arg.Ptr()->ppdispVal = &dispatchCell; break;
      case VT_UNKNOWN | VT_BYREF: arg.Ptr()->ppunkVal = &unknownCell; break;
    }
    ASSERT_EQ(Invoke(driver.Get(), QuillDriverId::SetQuillDevice, {arg}).Status, S_OK);
    EXPECT_EQ(Invoke(driver.Get(), QuillDriverId::GetQuillDevice).Value.Raw().pdispVal, device.Get());
    ASSERT_EQ(Invoke(driver.Get(), QuillDriverId::SetQuillDevice, {TVariant()}).Status, S_OK);
    EXPECT_EQ(Invoke(driver.Get(), QuillDriverId::GetQuillDevice).Value.Raw().pdispVal, nullptr);
  }

  // An object without IDispatch and a number are no objects: the device stays as it was.
  TComPtr<TUnknownOnly> plain = MakeObject<TUnknownOnly>();
  TVariant unknown;
  unknown.Ptr()->vt = VT_UNKNOWN;
  unknown.Ptr()->punkVal = plain.Get();
  plain->AddRef();
  EXPECT_EQ(Invoke(driver.Get(), QuillDriverId::SetQuillDevice, {unknown}).Status, kCatastrophicFailure);
  EXPECT_EQ(Invoke(driver.Get(), QuillDriverId::SetQuillDevice, {TVariant(std::int32_t{1})}).Status,
            kCatastrophicFailure);
  EXPECT_EQ(Invoke(driver.Get(), QuillDriverId::GetQuillDevice).Value.Raw().pdispVal, nullptr);
}

}  // namespace
