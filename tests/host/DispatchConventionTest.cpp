// The dispatch convention as every host-visible object follows it: argument order and
// conversion, result packing, safecall failures, the parent chain and service names.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string_view>

#include "host/SupportService.h"
#include "host/contract/SupportService.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

using testing_support::Invoke;

namespace {

// The probe's own interface: a level above the root with a few operations of every argument
// and result kind, and a level above that which adds one operation and one service name.
enum class ProbeId : DISPID {
  // Ids start at 100; the extension's single id continues at 110, so the two levels never share a
  // DISPID.
  Concat = 100,
  Store = 101,
  Fail = 102,
  Nothing = 103,
  Word = 104,
  Flags = 105,
  Wide = 106,
  Half = 107,
  Self = 108,
  Truth = 109,
};
enum class ProbeExtensionId : DISPID {
  Twice = 110,
};

// The second template argument is the parent level: ids not in TProbe's table, and service names
// not in its list, are passed to TAbstractSupportService.
class TProbe : public THostVisible<TProbe, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"Probe"};
  static const TDispatchTable<TProbe>& DispatchTable() {
    // The function-local static builds the table on the first call; TDuplicateProbe shows that
    // building it is where duplicates are caught.
    static const TDispatchTable<TProbe> table{
        {ProbeId::Concat, Op<&TProbe::Concat>}, {ProbeId::Store, Op<&TProbe::Store>},
        {ProbeId::Fail, Op<&TProbe::Fail>},     {ProbeId::Nothing, Op<&TProbe::Nothing>},
        {ProbeId::Word, Op<&TProbe::Word>},     {ProbeId::Flags, Op<&TProbe::Flags>},
        {ProbeId::Wide, Op<&TProbe::Wide>},     {ProbeId::Half, Op<&TProbe::Half>},
        {ProbeId::Self, Op<&TProbe::Self>},     {ProbeId::Truth, Op<&TProbe::Truth>},
    };
    return table;
  }

  // Tests read these after a call. Calls rises only in Concat, Store and Nothing, so it shows
  // whether one of those ran.
  int Calls = 0;
  std::int32_t LastInt = 0;
  std::uint32_t LastWord = 0;
  std::string LastText;

  std::string Concat(const std::string& first, std::int32_t second) {
    ++Calls;
    return first + "/" + std::to_string(second);
  }
  void Store(std::int32_t value) {
    ++Calls;
    LastInt = value;
  }
  // The exception never reaches the caller: the dispatch layer turns it into the failed status
  // checked by ExceptionsBecomeCatastrophicFailure.
  std::int32_t Fail() { throw std::runtime_error("boom"); }
  void Nothing() { ++Calls; }
  std::uint32_t Word(std::uint32_t value) {
    LastWord = value;
    return value;
  }
  // Of the three by-reference flags, a and c are cleared and the middle one is left untouched.
  // Only the first raw word's value is kept.
  void Flags(std::int32_t, TByRefFlag& a, TByRefFlag&, TByRefFlag& c, TRawWord d, TRawWord) {
    a.Cell = 0;
    c.Cell = 0;
    LastWord = d.Value;
  }
  std::int64_t Wide(std::int64_t v) { return v * 2; }
  double Half(double v) { return v / 2; }
  // The result is the probe's own dispatch interface; ResultKindsKeepTheirVariantTypes checks
  // pointer identity against it.
  TComPtr<IDispatch> Self() { return TComPtr<IDispatch>(AsDispatch()); }
  bool Truth(bool v) { return !v; }
};

// A level above the probe: its own operation and names ("Twice", "Double"), the probe's through
// the parent chain.
class TProbeExtension : public THostVisible<TProbeExtension, TProbe> {
 public:
  static constexpr std::array<std::string_view, 2> kServiceNames{"Twice", "Double"};
  static const TDispatchTable<TProbeExtension>& DispatchTable() {
    static const TDispatchTable<TProbeExtension> table{{ProbeExtensionId::Twice, Op<&TProbeExtension::Twice>}};
    return table;
  }
  std::int32_t Twice(std::int32_t v) { return 2 * v; }
};

// A level whose table names one DISPID twice.
class TDuplicateProbe : public THostVisible<TDuplicateProbe, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 0> kServiceNames{};
  static const TDispatchTable<TDuplicateProbe>& DispatchTable() {
    // Concat appears twice, so building this table throws std::logic_error instead of choosing
    // First or Second.
    static const TDispatchTable<TDuplicateProbe> table{
        {ProbeId::Concat, Op<&TDuplicateProbe::First>},
        {ProbeId::Store, Op<&TDuplicateProbe::First>},
        {ProbeId::Concat, Op<&TDuplicateProbe::Second>},
    };
    return table;
  }
  std::int32_t First() { return 1; }
  std::int32_t Second() { return 2; }
};

class DispatchConventionTest : public ::testing::Test {
 protected:
  // Each test gets a fresh probe, so the counters and Last fields start at zero.
  TComPtr<TProbe> probe = MakeObject<TProbe>();
  IDispatch* dispatch() { return probe->AsDispatch(); }
};

TEST_F(DispatchConventionTest, ArgumentsArriveLastFirstAndResultsArePacked) {
  // Arguments are handed over in declared order. "abc/7" proves the text reached the first
  // parameter and the integer the second.
  auto r = Invoke(dispatch(), ProbeId::Concat, {TVariant("abc"), TVariant(std::int32_t{7})});
  ASSERT_EQ(r.Status, S_OK);
  ASSERT_EQ(r.Value.Type(), VT_BSTR);
  EXPECT_EQ(BstrToUtf8(r.Value.Raw().bstrVal), "abc/7");
}

TEST_F(DispatchConventionTest, ArgumentsAreConvertedToTheDeclaredType) {
  // A 64-bit value handed to a 32-bit argument keeps its low 32 bits.
  ASSERT_EQ(Invoke(dispatch(), ProbeId::Store, {TVariant(std::int64_t{0x100000005})}).Status, S_OK);
  EXPECT_EQ(probe->LastInt, 5);
  // Text, Boolean and double arguments convert to integers; integers convert to text.
  ASSERT_EQ(Invoke(dispatch(), ProbeId::Store, {TVariant("42")}).Status, S_OK);
  EXPECT_EQ(probe->LastInt, 42);
  ASSERT_EQ(Invoke(dispatch(), ProbeId::Store, {TVariant(true)}).Status, S_OK);
  // Boolean true converts to -1, the VARIANT_TRUE bit pattern.
  EXPECT_EQ(probe->LastInt, -1);
  ASSERT_EQ(Invoke(dispatch(), ProbeId::Store, {TVariant(2.5)}).Status, S_OK);
  EXPECT_EQ(probe->LastInt, 2);  // halves round to even
  // Conversion works both ways: 12 becomes the text "12" and "3" becomes the integer 3.
  auto r = Invoke(dispatch(), ProbeId::Concat, {TVariant(std::int32_t{12}), TVariant("3")});
  EXPECT_EQ(BstrToUtf8(r.Value.Raw().bstrVal), "12/3");
  // By-reference integers are followed.
  std::int32_t cell = 9;
  TVariant byRef;
  // A hand-built VT_I4|VT_BYREF variant points at a local cell; the value read through it, 9, is
  // what Store records.
  byRef.Ptr()->vt = VT_I4 | VT_BYREF;
  byRef.Ptr()->plVal = &cell;
  ASSERT_EQ(Invoke(dispatch(), ProbeId::Store, {byRef}).Status, S_OK);
  EXPECT_EQ(probe->LastInt, 9);
}

TEST_F(DispatchConventionTest, ResultKindsKeepTheirVariantTypes) {
  // -1 converts to 0xFFFFFFFF for the unsigned parameter and comes back as VT_I4 -1.
  auto word = Invoke(dispatch(), ProbeId::Word, {TVariant(std::int32_t{-1})});
  EXPECT_EQ(word.Value.Type(), VT_I4);  // unsigned results travel as VT_I4 with the same bits
  EXPECT_EQ(word.Value.Raw().lVal, -1);
  EXPECT_EQ(probe->LastWord, 0xFFFFFFFFu);
  auto wide = Invoke(dispatch(), ProbeId::Wide, {TVariant(std::int64_t{1} << 40)});
  EXPECT_EQ(wide.Value.Type(), VT_I8);
  EXPECT_EQ(wide.Value.Raw().llVal, std::int64_t{1} << 41);
  auto real = Invoke(dispatch(), ProbeId::Half, {TVariant(3.0)});
  EXPECT_EQ(real.Value.Type(), VT_R8);
  EXPECT_EQ(real.Value.Raw().dblVal, 1.5);
  // The text "false" converts to false, and Truth negates it, giving VARIANT_TRUE.
  auto truth = Invoke(dispatch(), ProbeId::Truth, {TVariant("false")});
  EXPECT_EQ(truth.Value.Type(), VT_BOOL);
  EXPECT_EQ(truth.Value.Raw().boolVal, VARIANT_TRUE);
  auto self = Invoke(dispatch(), ProbeId::Self);
  ASSERT_EQ(self.Value.Type(), VT_DISPATCH);
  EXPECT_EQ(self.Value.Raw().pdispVal, dispatch());
}

TEST_F(DispatchConventionTest, FailuresNeverCallTheOperationOrTouchTheResult) {
  struct Case {
    const char* what;
    ProbeId id;
    std::vector<TVariant> args;
  };
  TVariant object(dispatch());
  // Each case fails while its arguments are converted, so the operation's body is never entered.
  const std::vector<Case> cases = {
      {"missing argument", ProbeId::Store, {}},
      {"one of two arguments missing", ProbeId::Concat, {TVariant("x")}},
      {"object where an integer is expected", ProbeId::Store, {object}},
      {"text that is no number", ProbeId::Store, {TVariant("12abc")}},
      {"double out of range", ProbeId::Store, {TVariant(1e12)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Invoke(dispatch(), c.id, c.args);
    // 0x8000FFFF is E_UNEXPECTED, the same status that an exception thrown inside an operation
    // produces.
    EXPECT_EQ(static_cast<std::uint32_t>(r.Status), 0x8000FFFFu);
    EXPECT_EQ(r.Value.Type(), VT_EMPTY);
  }
  // Store and Concat are the operations that raise Calls, and they never ran for these cases.
  EXPECT_EQ(probe->Calls, 0);
}

TEST_F(DispatchConventionTest, ExceptionsBecomeCatastrophicFailure) {
  auto r = Invoke(dispatch(), ProbeId::Fail);
  EXPECT_EQ(static_cast<std::uint32_t>(r.Status), 0x8000FFFFu);
  EXPECT_EQ(r.Value.Type(), VT_EMPTY);
}

TEST_F(DispatchConventionTest, OperationsWithoutResultLeaveTheResultUntouched) {
  TVariant result(std::int32_t{77});
  // Invoke is called directly with zero arguments so that the result variant can be pre-filled
  // with 77 and checked afterwards.
  DISPPARAMS none{};
  ASSERT_EQ(dispatch()->Invoke(DispIdOf(ProbeId::Nothing), IID_NULL, 0, DISPATCH_METHOD, &none, result.Ptr(), nullptr,
                               nullptr),
            S_OK);
  EXPECT_EQ(result.Raw().lVal, 77);
  EXPECT_EQ(probe->Calls, 1);
  // A null result pointer is fine for operations that have one.
  VARIANT arg;
  VariantInit(&arg);
  arg.vt = VT_I4;
  arg.lVal = 3;
  // The fields are the argument array, no named-argument ids, one argument and zero named
  // arguments.
  DISPPARAMS one{&arg, nullptr, 1, 0};
  EXPECT_EQ(dispatch()->Invoke(DispIdOf(ProbeId::Word), IID_NULL, 0, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr),
            S_OK);
}

TEST_F(DispatchConventionTest, ByReferenceFlagsStartFromTheReferenceWordAndAreWrittenBack) {
  VARIANT_BOOL a = VARIANT_TRUE, b = VARIANT_FALSE, c = VARIANT_TRUE;
  // Six arguments in declared order: the integer, the three by-reference flags, then the two raw
  // words.
  std::vector<TVariant> args(6);
  args[0] = TVariant(std::int32_t{0});
  VARIANT_BOOL* cells[] = {&a, &b, &c};
  for (int i = 0; i < 3; ++i) {
    args[static_cast<std::size_t>(i) + 1].Ptr()->vt = VT_BOOL | VT_BYREF;
    args[static_cast<std::size_t>(i) + 1].Ptr()->pboolVal = cells[i];
  }
  args[4] = TVariant(std::int64_t{0x1234567890});  // taken unconverted: the low data word
  args[5] = TVariant(std::int32_t{0});
  ASSERT_EQ(Invoke(dispatch(), ProbeId::Flags, args).Status, S_OK);
  EXPECT_EQ(a, VARIANT_FALSE);
  EXPECT_EQ(b, VARIANT_TRUE);  // left as handed in: a non-zero reference word
  EXPECT_EQ(c, VARIANT_FALSE);
  // 0x1234567890 passed unconverted keeps its low 32 bits, 0x34567890.
  EXPECT_EQ(probe->LastWord, 0x34567890u);
}

TEST_F(DispatchConventionTest, UnknownDispIdsAndTypeInformationAreNotImplemented) {
  // 1024 and -1 appear in no level's table, so the result is E_NOTIMPL (0x80004001).
  EXPECT_EQ(static_cast<std::uint32_t>(Invoke(dispatch(), TDispId(1024)).Status), 0x80004001u);
  EXPECT_EQ(static_cast<std::uint32_t>(Invoke(dispatch(), TDispId(-1)).Status), 0x80004001u);
  UINT count = 0;
  EXPECT_EQ(dispatch()->GetTypeInfoCount(&count), E_NOTIMPL);
  EXPECT_EQ(dispatch()->GetTypeInfo(0, 0, nullptr), E_NOTIMPL);
  DISPID id = 0;
  EXPECT_EQ(dispatch()->GetIDsOfNames(IID_NULL, nullptr, 0, 0, &id), E_NOTIMPL);
}

TEST_F(DispatchConventionTest, SupportsServiceAnswersOwnAndParentNamesWithoutCase) {
  // Service names match without regard to case.
  for (const char* name : {"Probe", "probe", "PROBE"})
    EXPECT_EQ(Invoke(dispatch(), SupportServiceId::SupportsService, {TVariant(name)}).Value.Raw().boolVal, VARIANT_TRUE)
        << name;
  // An empty name, a prefix, a longer name and another service's name all answer false, so only
  // whole names match.
  for (const char* name : {"", "Prob", "Probes", "DeviceInformation"})
    EXPECT_EQ(Invoke(dispatch(), SupportServiceId::SupportsService, {TVariant(name)}).Value.Raw().boolVal,
              VARIANT_FALSE)
        << name;
  // The same answer through the support-service interface itself.
  ISupportService* support = nullptr;
  // QueryInterface adds a reference, which the Release at the end gives back; the BSTR is freed by
  // the caller.
  ASSERT_EQ(dispatch()->QueryInterface(IID_ISupportService, reinterpret_cast<void**>(&support)), S_OK);
  BSTR name = AllocBstr("probe");
  VARIANT_BOOL answer = VARIANT_FALSE;
  EXPECT_EQ(support->SupportsService(name, &answer), S_OK);
  EXPECT_EQ(answer, VARIANT_TRUE);
  SysFreeString(name);
  support->Release();
}

TEST_F(DispatchConventionTest, EachLevelAnswersItsOwnDispIdsAndHandsTheRestToItsParent) {
  TComPtr<TProbeExtension> extension = MakeObject<TProbeExtension>();
  IDispatch* d = extension->AsDispatch();
  auto own = Invoke(d, ProbeExtensionId::Twice, {TVariant(std::int32_t{21})});
  ASSERT_EQ(own.Status, S_OK);
  EXPECT_EQ(own.Value.Raw().lVal, 42);
  auto parent = Invoke(d, ProbeId::Concat, {TVariant("a"), TVariant(std::int32_t{1})});
  ASSERT_EQ(parent.Status, S_OK);
  EXPECT_EQ(BstrToUtf8(parent.Value.Raw().bstrVal), "a/1");
  // Calls is 1 because the parent's Concat ran on the extension object itself.
  EXPECT_EQ(extension->Calls, 1);
  // 111 is listed at neither level, so the parent chain ends in E_NOTIMPL.
  EXPECT_EQ(Invoke(d, TDispId(111)).Status, E_NOTIMPL);
  // The probe itself does not know its child's operation.
  EXPECT_EQ(Invoke(dispatch(), ProbeExtensionId::Twice, {TVariant(std::int32_t{1})}).Status, E_NOTIMPL);

  for (const char* name : {"twice", "DOUBLE", "probe"})
    EXPECT_EQ(Invoke(d, SupportServiceId::SupportsService, {TVariant(name)}).Value.Raw().boolVal, VARIANT_TRUE) << name;
  // Names go from child to parent only: the probe does not answer its child's "Double".
  EXPECT_EQ(Invoke(dispatch(), SupportServiceId::SupportsService, {TVariant("Double")}).Value.Raw().boolVal,
            VARIANT_FALSE);
}

TEST(DispatchTableTest, ATableWithADuplicateDispIdIsRefused) {
  // Calling the table function directly shows the throw at construction.
  EXPECT_THROW(TDuplicateProbe::DispatchTable(), std::logic_error);
  // Through the host boundary the refusal is a failed call, never an escaping exception.
  TComPtr<TDuplicateProbe> probe = MakeObject<TDuplicateProbe>();
  // The refusal hits even Store, whose id appears only once, because the table as a whole is never
  // built.
  EXPECT_EQ(static_cast<std::uint32_t>(Invoke(probe->AsDispatch(), ProbeId::Store).Status), 0x8000FFFFu);
}

}  // namespace
