// The entity and its element objects as the host sees them: DISPID tables, descriptions,
// service names, the value holder, and ownership.
#include <gtest/gtest.h>

#include "bsdl/BSDLBuilder.h"
#include "bsdl/BSDLReader.h"
#include "bsdl/Device_Artix7_Bsdl.h"
#include "host/SupportService.h"
#include "host/contract/BSDL.h"
#include "host/contract/SupportService.h"
#include "support/TestSupport.h"

using testing_support::Invoke;

namespace {

TComPtr<IDispatch> ObjectOf(const testing_support::TInvokeResult& r) {
  // Both the status and the VT_DISPATCH type are expected, so an out-of-range getter must still
  // answer S_OK with a typed null.
  EXPECT_EQ(r.Status, S_OK);
  EXPECT_EQ(r.Value.Type(), VT_DISPATCH);
  return r.Value.Type() == VT_DISPATCH ? TComPtr<IDispatch>(r.Value.Raw().pdispVal) : TComPtr<IDispatch>();
}
std::int32_t IntOf(IDispatch* d, TDispId id, std::vector<TVariant> args = {}) {
  const auto r = Invoke(d, id, std::move(args));
  EXPECT_EQ(r.Status, S_OK);
  return VariantToInt32(r.Value.Raw());
}
std::string TextOf(IDispatch* d, TDispId id) {
  const auto r = Invoke(d, id);
  EXPECT_EQ(r.Status, S_OK);
  return VariantToString(r.Value.Raw());
}
// Asks the object whether it supports a service name. The tests below show that names match in any
// letter case.
bool Supports(IDispatch* d, const char* name) {
  const auto r = Invoke(d, SupportServiceId::SupportsService, {TVariant(name)});
  EXPECT_EQ(r.Status, S_OK);
  return VariantToBool(r.Value.Raw());
}

// Each test reads the hand-written TINY_PART description and builds a fresh entity from it.
// Because Caches is declared before Entity, the entity is destroyed first.
class TinyEntity : public ::testing::Test {
 protected:
  void SetUp() override {
    const TBSDLDescription d = ReadBSDLFile(testing_support::SourceDir() + "/tests/bsdl/data/TINY_PART.bsd");
    Entity = BuildBSDLEntity(d.Parameters, Caches);
  }
  // Returns a pointer the fixture does not own; Entity keeps the object alive.
  IDispatch* E() { return Entity->AsDispatch(); }
  TComPtr<IDispatch> Cell(std::int32_t n) {
    return ObjectOf(Invoke(E(), BSDLEntityId::GetBoundaryCell, {TVariant(n)}));
  }
  TComPtr<IDispatch> Pin(std::int32_t n) { return ObjectOf(Invoke(E(), BSDLEntityId::GetPin, {TVariant(n)})); }

  TBSDLBuildCaches Caches;
  std::unique_ptr<TBSDLEntity> Entity;
};

TEST(BSDLEntity, NewEntityHoldsItsCreationValues) {
  // The entity is built without any description and is owned by the unique_ptr.
  std::unique_ptr<TBSDLEntity> entity(NewUncounted<TBSDLEntity>());
  IDispatch* e = entity->AsDispatch();
  EXPECT_EQ(IntOf(e, BSDLEntityId::GetBoundaryLength), 0);
  EXPECT_EQ(IntOf(e, BSDLEntityId::GetPinCount), 0);
  EXPECT_EQ(IntOf(e, BSDLEntityId::GetBoundaryCellCount), 0);
  // Every one of the seven instruction getters starts at -1.
  for (BSDLEntityId id :
       {BSDLEntityId::GetInstruction_BYPASS, BSDLEntityId::GetInstruction_EXTEST, BSDLEntityId::GetInstruction_SAMPLE,
        BSDLEntityId::GetInstruction_IDCODE, BSDLEntityId::GetInstruction_USERCODE, BSDLEntityId::GetInstruction_CLAMP,
        BSDLEntityId::GetInstruction_HIGHZ})
    EXPECT_EQ(IntOf(e, id), -1) << DispIdOf(id);
  for (BSDLEntityId id :
       {BSDLEntityId::GetName, BSDLEntityId::GetConformanceStatement, BSDLEntityId::GetCompliancePattern,
        BSDLEntityId::GetDesignWarning, BSDLEntityId::GetFilename})
    EXPECT_EQ(TextOf(e, id), "") << DispIdOf(id);
  EXPECT_EQ(ObjectOf(Invoke(e, BSDLEntityId::GetPin_TRST)), TComPtr<IDispatch>());
  // The service name is matched although it is spelled in lower case.
  EXPECT_TRUE(Supports(e, "bsdlentity"));
}

TEST_F(TinyEntity, CountsAndTapPins) {
  EXPECT_EQ(TextOf(E(), BSDLEntityId::GetName), "TINY_PART");
  EXPECT_EQ(IntOf(E(), BSDLEntityId::GetBoundaryLength), 14);
  EXPECT_EQ(IntOf(E(), BSDLEntityId::GetBoundaryCellCount), 14);
  EXPECT_EQ(IntOf(E(), BSDLEntityId::GetPinCount), 20);
  EXPECT_EQ(IntOf(E(), BSDLEntityId::GetPinMappingCount), 0);  // mappings are reached through the scan pins
  EXPECT_EQ(IntOf(E(), BSDLEntityId::GetInstructionOpcodeCount), 5);
  EXPECT_EQ(IntOf(E(), BSDLEntityId::GetRegisterAssociationCount), 3);
  // 5 is the SAMPLE pattern "0101" read as a binary number.
  EXPECT_EQ(IntOf(E(), BSDLEntityId::GetInstruction_SAMPLE), 5);
  EXPECT_EQ(IntOf(E(), BSDLEntityId::GetInstructionLength),
            0);  // the instruction length the host uses comes from the catalogue
  // A TAP pin is handed out as the pin object itself, which passes calls to its adapters.
  TComPtr<IDispatch> tdi = ObjectOf(Invoke(E(), BSDLEntityId::GetPin_TDI));
  // The returned pointer is compared with the TAP_TDI member itself, so no wrapper is created for
  // it.
  EXPECT_EQ(tdi.Get(), static_cast<IDispatch*>(Entity->TAP_TDI));
  EXPECT_EQ(TextOf(tdi.Get(), ScanPinId::GetPinNumber), "E2");
  EXPECT_EQ(IntOf(tdi.Get(), ScanPinId::GetKind), eScanPinKind_TDI);
  EXPECT_TRUE(Supports(tdi.Get(), "ScanPin"));
  EXPECT_EQ(ObjectOf(Invoke(E(), BSDLEntityId::GetPin_TRST)), TComPtr<IDispatch>());  // no TRST
}

TEST_F(TinyEntity, IndexedGettersGiveNullOutsideTheRange) {
  // Cells are numbered 0..13, so both -1 and 14 fall outside. Pins are numbered 0..19, so 20 falls
  // outside.
  for (std::int32_t index : {-1, 14}) EXPECT_EQ(Cell(index), TComPtr<IDispatch>()) << index;
  EXPECT_EQ(Pin(20), TComPtr<IDispatch>());
  TComPtr<IDispatch> bypass = ObjectOf(Invoke(E(), BSDLEntityId::GetRegisterAssociation, {TVariant(std::int32_t{0})}));
  // Out-of-range indexes on an element's own list give null in the same way as on the entity.
  EXPECT_EQ(ObjectOf(Invoke(bypass.Get(), RegisterAssociationId::GetInstructionOpcode, {TVariant(std::int32_t{1})})),
            TComPtr<IDispatch>());
  EXPECT_EQ(ObjectOf(Invoke(bypass.Get(), RegisterAssociationId::GetInstructionOpcode, {TVariant(std::int32_t{-1})})),
            TComPtr<IDispatch>());
}

TEST_F(TinyEntity, CellsLinkToPinsAndControlCells) {
  TComPtr<IDispatch> output = Cell(1);
  EXPECT_EQ(IntOf(output.Get(), BoundaryCellId::GetCellNumber), 1);
  EXPECT_EQ(IntOf(output.Get(), BoundaryCellId::GetCellKind), eCellKind_BC_2);
  EXPECT_EQ(TextOf(output.Get(), BoundaryCellId::GetPortId), "CCLK_A1");
  EXPECT_EQ(IntOf(output.Get(), BoundaryCellId::GetCellFunction), eCellFunction_Output3);
  EXPECT_EQ(IntOf(output.Get(), BoundaryCellId::GetSafeBit), eBit_X);
  // Cell 1 is an output3 cell controlled by cell 0. Disable value 1 yields a high-impedance
  // result.
  EXPECT_EQ(IntOf(output.Get(), BoundaryCellId::GetControlCellNumber), 0);
  EXPECT_EQ(IntOf(output.Get(), BoundaryCellId::GetDisableValue), eBit_1);
  EXPECT_EQ(IntOf(output.Get(), BoundaryCellId::GetDisableResult), eDisableResult_HiZ);
  TComPtr<IDispatch> control = ObjectOf(Invoke(output.Get(), BoundaryCellId::GetControlCell));
  EXPECT_EQ(control, Cell(0));  // the same adapter every time
  // The control cell points back to cell 1 through the very same adapter object.
  EXPECT_EQ(ObjectOf(Invoke(control.Get(), BoundaryCellId::GetTargetCell)), output);
  EXPECT_EQ(ObjectOf(Invoke(control.Get(), BoundaryCellId::GetPin)),
            TComPtr<IDispatch>());  // a control cell has no pin
  TComPtr<IDispatch> pin = ObjectOf(Invoke(output.Get(), BoundaryCellId::GetPin));
  EXPECT_EQ(TextOf(pin.Get(), ScanPinId::GetPinNumber), "A1");
  // Ball A1 carries two cells: output cell 1 at index 0 and input cell 2 at index 1. Index 2 is
  // past the end.
  EXPECT_EQ(IntOf(pin.Get(), ScanPinId::GetBoundaryCellCount), 2);
  EXPECT_EQ(ObjectOf(Invoke(pin.Get(), ScanPinId::GetBoundaryCell, {TVariant(std::int32_t{0})})), output);
  EXPECT_EQ(ObjectOf(Invoke(pin.Get(), ScanPinId::GetBoundaryCell, {TVariant(std::int32_t{1})})), Cell(2));
  EXPECT_EQ(ObjectOf(Invoke(pin.Get(), ScanPinId::GetBoundaryCell, {TVariant(std::int32_t{2})})), TComPtr<IDispatch>());
  TComPtr<IDispatch> mapping = ObjectOf(Invoke(pin.Get(), ScanPinId::GetPinMapping));
  EXPECT_EQ(TextOf(mapping.Get(), PinMappingId::GetPinName), "CCLK_A1");
  EXPECT_EQ(TextOf(mapping.Get(), PinMappingId::GetPinNumber), "A1");
  // The mapping and the scan pin refer to each other.
  EXPECT_EQ(ObjectOf(Invoke(mapping.Get(), PinMappingId::GetScanPin)), pin);
  // Every element leads back to the entity's adapter.
  EXPECT_EQ(ObjectOf(Invoke(mapping.Get(), BSDLObjectId::GetEntity)), Entity->Adapter());
  EXPECT_EQ(TextOf(ObjectOf(Invoke(output.Get(), BSDLObjectId::GetEntity)).Get(), BSDLEntityId::GetName), "TINY_PART");
}

TEST_F(TinyEntity, Descriptions) {
  struct TCase {
    TComPtr<IDispatch> Object;
    std::string Long, Short;
  };
  TComPtr<IDispatch> pinB1 = ObjectOf(Invoke(Cell(6).Get(), BoundaryCellId::GetPin));
  TComPtr<IDispatch> sample = ObjectOf(Invoke(E(), BSDLEntityId::GetInstructionOpcode, {TVariant(std::int32_t{1})}));
  TComPtr<IDispatch> boundary =
      ObjectOf(Invoke(E(), BSDLEntityId::GetRegisterAssociation, {TVariant(std::int32_t{2})}));
  TComPtr<IDispatch> datareg = ObjectOf(Invoke(E(), BSDLEntityId::GetRegisterAssociation, {TVariant(std::int32_t{1})}));
  // A cell's long form pads its fields to fixed widths: the number to 4, the kind, port, function
  // and disable result to 10, the safe bit and disable value to 2, and the control cell to 4. For
  // example, "BC_2" becomes "BC_2" followed by six spaces. A port longer than its column, like
  // MGTPRXP0_216, is not cut. An Undefined function prints as blanks. An empty Short means the
  // short form must equal the long one.
  const TCase cases[] = {
      {Cell(1), "1   (BC_2      ,CCLK_A1   ,Output3   ,X ,0   ,1 ,Z         , Pin:CCLK_A1", ""},
      {Cell(0), "0   (BC_2      ,*         ,ControlR  ,1 ", ""},  // no control cell: ends after the safe bit
      {Cell(6), "6   (BC_1      ,IO_B1     ,Output3   ,X ,5   ,0 ,Pull1     , Pin:IO_B1", ""},
      {Cell(9), "9   (BC_4      ,MGTPRXP0_216,          ,X ", ""},
      {pinB1, " Pin Name:IO_B1        Number:B1           IO:I/O", "IO_B1(B1)-I/O"},
      {ObjectOf(Invoke(pinB1.Get(), ScanPinId::GetPinMapping)), "", ""},
      {sample, "SAMPLE(0101)", ""},
      {boundary, "BOUNDARY   (SAMPLE(0101),EXTEST(0000))", ""},
      {datareg, "DATAREG[8] (PRIVATE_1(1100))", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Long);
    EXPECT_EQ(TextOf(c.Object.Get(), BSDLObjectId::GetDescription), c.Long);
    EXPECT_EQ(TextOf(c.Object.Get(), BSDLObjectId::GetShortDescription), c.Short.empty() ? c.Long : c.Short);
  }
}

TEST(BSDLEntity, RegisterWithoutOpcodeObjectSaysNoOpcode) {
  TBSDLParameters record;
  record.OpCodes = {{"HIGHZ", "001010"}};
  record.RegisterAssociations = {{"BYPASS", 1, {"HIGHZ", "BYPASS"}}};
  TBSDLBuildCaches caches;
  auto entity = BuildBSDLEntity(record, caches);
  TComPtr<IDispatch> ra = entity->RegisterAssociations[0]->Adapter();
  // A register padded to 10 characters shows its length in brackets: BYPASS has length 1 and shows
  // "[1]", while DATAREG[8], read with length 0, shows none. An opcode name with no opcode entry
  // prints as NoOpcode.
  EXPECT_EQ(TextOf(ra.Get(), BSDLObjectId::GetDescription), "BYPASS    [1] (HIGHZ(001010),BYPASS(NoOpcode))");
  // The unresolved name still counts in the list, but its slot holds a null object.
  EXPECT_EQ(IntOf(ra.Get(), RegisterAssociationId::GetInstructionOpcodeCount), 2);
  EXPECT_EQ(ObjectOf(Invoke(ra.Get(), RegisterAssociationId::GetInstructionOpcode, {TVariant(std::int32_t{1})})),
            TComPtr<IDispatch>());
}

TEST_F(TinyEntity, ServiceNamesAndValueHolder) {
  TComPtr<IDispatch> cell = Cell(1);
  TComPtr<IDispatch> pin = Pin(0);
  TComPtr<IDispatch> mapping = ObjectOf(Invoke(pin.Get(), ScanPinId::GetPinMapping));
  TComPtr<IDispatch> opcode = ObjectOf(Invoke(E(), BSDLEntityId::GetInstructionOpcode, {TVariant(std::int32_t{0})}));
  // Only pins and cells are value holders. The service names match in any case, as the mixed
  // spellings show.
  EXPECT_TRUE(Supports(pin.Get(), "bsdlvalueholder"));
  EXPECT_TRUE(Supports(cell.Get(), "BSDLVALUEHOLDER"));
  EXPECT_FALSE(Supports(mapping.Get(), "bsdlvalueholder"));
  EXPECT_FALSE(Supports(opcode.Get(), "BSDLValueHolder"));
  for (IDispatch* d : {pin.Get(), mapping.Get(), cell.Get(), opcode.Get()}) EXPECT_TRUE(Supports(d, "bsdlobject"));
  EXPECT_TRUE(Supports(cell.Get(), "BoundaryCell"));
  EXPECT_FALSE(Supports(cell.Get(), "ScanPin"));

  EXPECT_EQ(Invoke(cell.Get(), BSDLValueHolderId::SetCurrentValue, {TVariant(std::int32_t{1})}).Status, S_OK);
  EXPECT_EQ(IntOf(cell.Get(), BoundaryCellId::GetCurrentValue), 1);
  EXPECT_EQ(Invoke(pin.Get(), BSDLValueHolderId::SetCurrentValue, {TVariant(std::int32_t{7})}).Status, S_OK);
  EXPECT_EQ(IntOf(pin.Get(), ScanPinId::GetCurrentValue), 7);
  // SetCurrentValue without an argument fails with E_UNEXPECTED.
  EXPECT_EQ(Invoke(pin.Get(), BSDLValueHolderId::SetCurrentValue).Status, E_UNEXPECTED);  // the value is required
  // On an object that is not a value holder, SetCurrentValue gives E_NOTIMPL, just as an unknown
  // DISPID does.
  EXPECT_EQ(Invoke(mapping.Get(), BSDLValueHolderId::SetCurrentValue, {TVariant(std::int32_t{1})}).Status, E_NOTIMPL);
  EXPECT_EQ(Invoke(cell.Get(), TDispId(999999)).Status, E_NOTIMPL);
  EXPECT_EQ(Invoke(E(), TDispId(999999)).Status, E_NOTIMPL);
}

TEST(BSDLEntity, AnAdapterOutlivingItsEntityFailsInsteadOfReachingFreedMemory) {
  TBSDLParameters record;
  record.Name = "GONE";
  // The record is a one-cell register holding a single default row numbered 0.
  record.BoundaryLength = 1;
  TBoundaryCellParameters row;
  row.CellNumber = 0;
  record.BoundaryCells = {row};
  TBSDLBuildCaches caches;
  auto entity = BuildBSDLEntity(record, caches);
  TComPtr<IDispatch> cell = entity->BoundaryCells[0]->Adapter();
  TComPtr<IDispatch> adapter = entity->Adapter();
  // Both adapters are still referenced after the entity itself is destroyed.
  entity.reset();
  // After the entity is gone, each adapter answers E_UNEXPECTED.
  EXPECT_EQ(Invoke(cell.Get(), BoundaryCellId::GetCellNumber).Status, E_UNEXPECTED);
  EXPECT_EQ(Invoke(adapter.Get(), BSDLEntityId::GetName).Status, E_UNEXPECTED);
}

TEST(BSDLEntity, RepeatedKeysYieldOneObject) {
  TBSDLParameters record;
  TScanPinParameters pin;
  pin.PinName = "IO_A1";
  pin.PinNumber = "A1";
  pin.PinMapping = {"IO_A1", "A1"};
  // The pin is listed twice with the same ball, and the opcodes differ only in letter case. Each
  // duplicate collapses into one object.
  record.Pins = {pin, pin};
  record.OpCodes = {{"BYPASS", "11"}, {"bypass", "11"}};
  TBSDLBuildCaches caches;
  auto entity = BuildBSDLEntity(record, caches);
  EXPECT_EQ(entity->Pins.size(), 1u);
  EXPECT_EQ(entity->InstructionOpCodes.size(), 1u);
}

TEST(BSDLEntity, EachBuildStartsWithEmptyCaches) {
  // The same caches object is reused for two builds from the built-in description 0.
  TBSDLBuildCaches caches;
  const TBSDLParameters& record = BuiltInBSDL(0);
  auto first = BuildBSDLEntity(record, caches);
  first.reset();  // a discarded entity must leave nothing behind in the caches
  auto second = BuildBSDLEntity(record, caches);
  EXPECT_EQ(second->InstructionOpCodes.size(), 32u);
  // Association 3's first opcode must point to an object of the second entity, not to one left
  // from the discarded first build.
  EXPECT_EQ(second->RegisterAssociations[3]->InstructionOpCodes[0].second, second->InstructionOpCodes[3].get());
}

}  // namespace
