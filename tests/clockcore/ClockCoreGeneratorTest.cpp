// The three generator objects a driver hands out, and IsValidClockCore.
#include <gtest/gtest.h>

#include "ClockCoreTestSupport.h"
#include "host/contract/ClockCore.h"
#include "host/contract/QuillDriver.h"
#include "host/contract/SupportService.h"
#include "hostsim/SimClockCore.h"
#include "platform/Text.h"

namespace {

using namespace clockcore_test;
using testing_support::Invoke;

// Pairs a driver's factory DISPID with the service name the object it creates must claim.
struct TGeneratorKind {
  TDispId Factory;
  const char* Service;
};

const TGeneratorKind kGenerators[] = {
    {QuillDriverId::ClockCoreGenerator, "ClockCoreGenerator"},
    {QuillDriverId::ClockCoreTemplateGenerator, "ClockCoreTemplateGenerator"},
    {QuillDriverId::ClockGeneratorTargetCore, "TargetCoreGenerator"},
};

TEST(ClockCoreGenerators, EachDriverCallCreatesANewObjectThatTheHostsLastReleaseEnds) {
  for (const auto& kind : kGenerators) {
    // Every factory is asked of driver kind 46, and twice per kind, so the two results can be
    // compared.
    const TComPtr<IDispatch> driver = testing_support::LoadedPlugin().Driver(46);
    auto first = Invoke(driver.Get(), kind.Factory);
    auto second = Invoke(driver.Get(), kind.Factory);
    ASSERT_EQ(first.Status, S_OK);
    ASSERT_EQ(first.Value.Type(), VT_DISPATCH);
    ASSERT_NE(first.Value.Raw().pdispVal, nullptr);
    // `second` is still held here, so the two results are live at once and cannot share an address
    // by reuse.
    EXPECT_NE(first.Value.Raw().pdispVal, second.Value.Raw().pdispVal) << kind.Service;
    // The result VARIANT holds the only reference: one more and one less leave exactly it.
    IDispatch* object = first.Value.Raw().pdispVal;
    // AddRef and Release return the new count. Seeing 2 and then 1 shows the count was exactly 1
    // before.
    EXPECT_EQ(object->AddRef(), 2u) << kind.Service;
    EXPECT_EQ(object->Release(), 1u) << kind.Service;
  }
}

TEST(ClockCoreGenerators, AnswerTheirOwnServiceNameWithoutCase) {
  for (const auto& kind : kGenerators) {
    const TComPtr<IDispatch> generator = NewGenerator(kind.Factory);
    ASSERT_TRUE(generator);
    for (const auto& other : kGenerators) {
      // Exactly one of the three names is expected to be answered true: the generator's own.
      const bool expected = other.Factory == kind.Factory;
      auto answer =
          Invoke(generator.Get(), SupportServiceId::SupportsService, {TVariant(text::LowerAscii(other.Service))});
      ASSERT_EQ(answer.Status, S_OK);
      EXPECT_EQ(answer.Value.Raw().boolVal != 0, expected) << kind.Service << " asked for " << other.Service;
    }
    // The driver's own service name is not one the generators claim.
    EXPECT_EQ(Invoke(generator.Get(), SupportServiceId::SupportsService, {TVariant("QuillDriver")}).Value.Raw().boolVal,
              VARIANT_FALSE);
    // An unknown DISPID reports E_NOTIMPL rather than failing in another way.
    EXPECT_EQ(Invoke(generator.Get(), TDispId(1024)).Status, E_NOTIMPL);
    // Each generator answers only its own operation.
    for (TDispId op : std::initializer_list<TDispId>{ClockCoreGeneratorId::IsValidClockCore,
                                                     ClockCoreTemplateGeneratorId::FillTemplate,
                                                     TargetCoreGeneratorId::GenerateTargetCore}) {
      // Only the operations of the other two generators are invoked here. Each generator's own
      // operation is exercised with real arguments in its own tests.
      const bool own =
          (op == ClockCoreGeneratorId::IsValidClockCore && kind.Factory == QuillDriverId::ClockCoreGenerator) ||
          (op == ClockCoreTemplateGeneratorId::FillTemplate &&
           kind.Factory == QuillDriverId::ClockCoreTemplateGenerator) ||
          (op == TargetCoreGeneratorId::GenerateTargetCore && kind.Factory == QuillDriverId::ClockGeneratorTargetCore);
      if (!own) {
        EXPECT_EQ(Invoke(generator.Get(), op).Status, E_NOTIMPL) << kind.Service << " " << op;
      }
    }
  }
}

// One modifier: multiplier, divider, input frequency in MHz, and the expected answer.
struct TValidityCase {
  const char* What;
  double Multiply;
  double Divide;
  double InputMhz;
  bool Valid;
};

// The product checked is input times multiplier, independent of the divider, and must lie strictly
// between 600 and 1200. For example, 10 at 100 MHz gives 1000 and passes, 10 at 50 MHz gives 500
// and fails, 10 at 120 and 10 at 60 hit the bounds exactly and fail, while 10 at 119.99 gives
// 1199.9 and passes. An in-range product is still refused when the ratio cannot be met, as with
// 65/1, 2/107, a zero divider, or a negative multiplier.
TEST(IsValidClockCore, AcceptsOnlyAVcoStrictlyInsideItsRangeAndAnAchievableRatio) {
  const TValidityCase cases[] = {
      {"multiply 10 at 100 MHz", 10, 1, 100, true},
      {"product 500", 10, 1, 50, false},
      {"product exactly 1200", 10, 1, 120, false},
      {"product exactly 600", 10, 1, 60, false},
      {"product just inside 1200", 10, 1, 119.99, true},
      {"ratio 64/106", 64, 106, 15, true},    // product 960
      {"ratio 3/7", 3, 7, 300, true},
      {"multiplier above 64", 65, 1, 10, false},
      {"ratio no pair reaches", 2, 107, 400, false},
      {"divide by zero", 10, 0, 100, false},
      {"negative multiplier", -10, 1, -100, false},  // product 1000, but no ratio fits
  };
  const TComPtr<IDispatch> generator = NewGenerator(QuillDriverId::ClockCoreGenerator);
  for (const auto& c : cases) {
    // A fresh core for each case, so modifiers never pile up.
    auto core = MakeObject<TSimClockCore>();
    core->AddModifier("CLKOUT0", c.Multiply, c.Divide, c.InputMhz);
    auto answer = Invoke(generator.Get(), ClockCoreGeneratorId::IsValidClockCore, {TVariant(core->AsDispatch())});
    ASSERT_EQ(answer.Status, S_OK) << c.What;
    ASSERT_EQ(answer.Value.Type(), VT_BOOL) << c.What;
    EXPECT_EQ(answer.Value.Raw().boolVal != 0, c.Valid) << c.What;
  }
}

TEST(IsValidClockCore, WithoutClockOutputZeroDataTheCoreIsNotValid) {
  const TComPtr<IDispatch> generator = NewGenerator(QuillDriverId::ClockCoreGenerator);
  auto core = MakeObject<TSimClockCore>();
  // These values pass when named CLKOUT0; under CLKOUT1 alone the answer is false.
  core->AddModifier("CLKOUT1", 10, 1, 100);
  auto answer = Invoke(generator.Get(), ClockCoreGeneratorId::IsValidClockCore, {TVariant(core->AsDispatch())});
  ASSERT_EQ(answer.Status, S_OK);
  EXPECT_EQ(answer.Value.Raw().boolVal, VARIANT_FALSE);
}

TEST(IsValidClockCore, AMissingClockCoreFailsTheCall) {
  const TComPtr<IDispatch> generator = NewGenerator(QuillDriverId::ClockCoreGenerator);
  // A null core and an absent argument both fail the call with the same status.
  EXPECT_EQ(
      Invoke(generator.Get(), ClockCoreGeneratorId::IsValidClockCore, {TVariant(static_cast<IDispatch*>(nullptr))})
          .Status,
      static_cast<HRESULT>(0x8000FFFF));
  EXPECT_EQ(Invoke(generator.Get(), ClockCoreGeneratorId::IsValidClockCore).Status, static_cast<HRESULT>(0x8000FFFF));
}

}  // namespace
