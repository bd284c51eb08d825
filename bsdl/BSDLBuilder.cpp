/*
 * Turns one parameter record into a TBSDLEntity that owns all its element objects. BuildBSDLEntity
 * clears and sizes the caches, then runs the Build* functions in a fixed order. Each Build*
 * function returns the object already cached under the record's key, or makes, fills and caches a
 * new one and hands it back through `created` for the caller to add to the entity. The caches hold
 * raw pointers to objects the entity owns, so they are valid only while that entity lives and
 * until the next build clears them.
 */
#include "bsdl/BSDLBuilder.h"

#include "platform/Text.h"

void TBSDLBuildCaches::Clear() {
  ScanPins.Clear();
  BoundaryCells.Clear();
  PinMappings.Clear();
  OpCodes.Clear();
  RegisterAssociations.Clear();
}

void TBSDLBuildCaches::Reserve(const TBSDLParameters& record) {
  ScanPins.Reserve(record.Pins.size());
  BoundaryCells.Reserve(record.BoundaryCells.size());
  PinMappings.Reserve(record.Pins.size());
  OpCodes.Reserve(record.OpCodes.size());
  RegisterAssociations.Reserve(record.RegisterAssociations.size());
}

namespace {

// Find yields a pointer to the stored value or null, so a missing key gives null rather than an
// error.
template <class T>
T* Cached(THashedStringList<T*>& cache, std::string_view key) {
  T** found = cache.Find(key);
  return found != nullptr ? *found : nullptr;
}

template <class T>
T* CachedOrNull(THashedStringList<T*>& cache, std::string_view key) {
  // An empty key means the record names no such pin, such as no TRST pin, and gives null without a
  // lookup.
  return key.empty() ? nullptr : Cached(cache, key);
}

// Boundary cells are filed under the decimal text of their number, so cell 12 has key "12" both
// when filed and when looked up by pin rows or by control and target numbers.
std::string CellKey(std::int32_t number) { return text::FormatInt(number); }

}  // namespace

TBoundaryCell* BuildBoundaryCell(const TBoundaryCellParameters& record, TBSDLEntity& entity, TBSDLBuildCaches& caches,
                                 std::unique_ptr<TBoundaryCell>& created) {
  const std::string key = CellKey(record.CellNumber);
  // On a cache hit `created` stays empty, which tells the caller not to add anything.
  if (TBoundaryCell* cell = Cached(caches.BoundaryCells, key)) return cell;
  created.reset(NewUncounted<TBoundaryCell>(&entity));
  TBoundaryCell* cell = created.get();
  cell->SetCellNumber(record.CellNumber);
  cell->SetCellKind(record.CellKind);
  cell->SetPortId(record.PortId);
  cell->SetCellFunction(record.CellFunction);
  cell->SetSafeBit(record.SafeBit);
  cell->SetControlCellNumber(record.ControlCellNumber);
  cell->SetDisableValue(record.DisableValue);
  cell->SetDisableResult(record.DisableResult);
  // The cache keeps a raw pointer, which stays valid after the caller moves `created` into the
  // entity, because moving a unique_ptr does not move the object it points to.
  caches.BoundaryCells.Add(key, cell);
  return cell;
}

TPinMapping* BuildPinMapping(const TPinMappingParameters& record, TBSDLEntity& entity, TBSDLBuildCaches& caches,
                             std::unique_ptr<TPinMapping>& created) {
  // Mappings are keyed by package pin number, so two scan pins naming the same mapping pin share
  // one mapping object.
  if (TPinMapping* mapping = Cached(caches.PinMappings, record.PinNumber)) return mapping;
  created.reset(NewUncounted<TPinMapping>(&entity));
  created->SetPinName(record.PinName);
  created->SetPinNumber(record.PinNumber);
  caches.PinMappings.Add(record.PinNumber, created.get());
  return created.get();
}

TScanPin* BuildScanPin(const TScanPinParameters& record, TBSDLEntity& entity, TBSDLBuildCaches& caches,
                       std::unique_ptr<TScanPin>& created) {
  if (TScanPin* pin = Cached(caches.ScanPins, record.PinNumber)) return pin;
  created.reset(NewUncounted<TScanPin>(&entity));
  TScanPin* pin = created.get();
  pin->SetDirection(record.Direction);
  pin->SetPinName(record.PinName);
  pin->SetPinNumber(record.PinNumber);
  pin->SetKind(record.Kind);
  std::unique_ptr<TPinMapping> newMapping;
  TPinMapping* mapping = BuildPinMapping(record.PinMapping, entity, caches, newMapping);
  // The entity reaches mappings only through their scan pins; it still owns them.
  if (newMapping) {
    mapping->SetScanPin(pin);
    entity.AdoptPinMapping(std::move(newMapping));
  }
  pin->SetPinMapping(mapping);
  // At most the first two cell numbers of the row are used, fewer if BoundaryCellCount is smaller.
  // A number with no filed cell is skipped silently, so the cells must already be cached, which
  // BuildBSDLEntity ensures by building cells before pins.
  for (std::int32_t i = 0; i < record.BoundaryCellCount && i < 2; ++i)
    if (TBoundaryCell* cell = Cached(caches.BoundaryCells, CellKey(record.BoundaryCells[static_cast<std::size_t>(i)])))
      pin->AddBoundaryCell(cell);
  caches.ScanPins.Add(record.PinNumber, pin);
  return pin;
}

TInstructionOpCode* BuildOpCode(const TOpCodeParameters& record, TBSDLEntity& entity, TBSDLBuildCaches& caches,
                                std::unique_ptr<TInstructionOpCode>& created) {
  if (TInstructionOpCode* opCode = Cached(caches.OpCodes, record.InstructionName)) return opCode;
  created.reset(NewUncounted<TInstructionOpCode>(&entity));
  created->SetInstructionName(record.InstructionName);
  created->SetOpCodePattern(record.OpCodePattern);
  caches.OpCodes.Add(record.InstructionName, created.get());
  return created.get();
}

TRegisterAssociation* BuildRegisterAssociation(const TRegisterAssociationParameters& record, TBSDLEntity& entity,
                                               TBSDLBuildCaches& caches,
                                               std::unique_ptr<TRegisterAssociation>& created) {
  if (TRegisterAssociation* ra = Cached(caches.RegisterAssociations, record.RegisterName)) return ra;
  created.reset(NewUncounted<TRegisterAssociation>(&entity));
  created->SetRegisterName(record.RegisterName);
  created->SetRegisterLength(record.RegisterLength);
  // Each opcode name is stored even when no opcode of that name is cached, and is then paired with
  // null, so opcodes have to be built before register associations.
  for (const std::string& name : record.OpCodes) created->AddOpCode(name, Cached(caches.OpCodes, name));
  caches.RegisterAssociations.Add(record.RegisterName, created.get());
  return created.get();
}

// The order of the steps matters: later steps find the objects of earlier ones in the caches.
// A record row whose key repeats an earlier one yields no second object.
std::unique_ptr<TBSDLEntity> BuildBSDLEntity(const TBSDLParameters& record, TBSDLBuildCaches& caches) {
  // Clearing first drops pointers into any earlier entity, whose objects may already be freed.
  caches.Clear();
  caches.Reserve(record);
  // Fields the record does not supply, such as InstructionLength, IdCode and the other
  // Instruction_ codes, keep the defaults declared in TBSDLEntity.
  std::unique_ptr<TBSDLEntity> entity(NewUncounted<TBSDLEntity>());
  entity->BoundaryCells.reserve(record.BoundaryCells.size());
  entity->Pins.reserve(record.Pins.size());
  entity->Name = record.Name;
  entity->BoundaryLength = record.BoundaryLength;
  entity->ScanClockMaxSpeed = record.ScanClockMaxSpeed;
  entity->ScanClockHaltMode = record.ScanClockHaltMode;
  entity->ConformanceStatement = record.ConformanceStatement;
  entity->CompliancePattern = record.CompliancePattern;
  entity->Filename = record.Filename;
  entity->Instruction_SAMPLE = static_cast<std::uint32_t>(record.Instruction_SAMPLE);

  std::vector<TBoundaryCell*> cellOfRow;  // the cell each row stands for, for the links below
  cellOfRow.reserve(record.BoundaryCells.size());
  for (const TBoundaryCellParameters& row : record.BoundaryCells) {
    std::unique_ptr<TBoundaryCell> created;
    // A repeated cell number yields the first row's cell again, so cellOfRow still has one entry
    // per row and index i below matches record.BoundaryCells[i].
    cellOfRow.push_back(BuildBoundaryCell(row, *entity, caches, created));
    if (created) entity->AddBoundaryCell(std::move(created));
  }
  // Pins are built after all cells so that BuildScanPin can find the cells each pin names.
  for (const TScanPinParameters& row : record.Pins) {
    std::unique_ptr<TScanPin> created;
    BuildScanPin(row, *entity, caches, created);
    if (created) entity->AddPin(std::move(created));
  }
  // TAP pins are looked up only after every pin is built; an empty or unknown pin number leaves
  // the pointer null.
  entity->TAP_TDI = CachedOrNull(caches.ScanPins, record.PinNumber_TDI);
  entity->TAP_TDO = CachedOrNull(caches.ScanPins, record.PinNumber_TDO);
  entity->TAP_TMS = CachedOrNull(caches.ScanPins, record.PinNumber_TMS);
  entity->TAP_TCK = CachedOrNull(caches.ScanPins, record.PinNumber_TCK);
  entity->TAP_TRST = CachedOrNull(caches.ScanPins, record.PinNumber_TRST);
  // Cell links are set in a second pass because a control or target cell may come later in the
  // rows than the cell naming it. For a repeated row, the later row's values overwrite the links
  // set from the earlier row on the shared cell.
  for (std::size_t i = 0; i < record.BoundaryCells.size(); ++i) {
    const TBoundaryCellParameters& row = record.BoundaryCells[i];
    TBoundaryCell* cell = cellOfRow[i];
    cell->SetPin(CachedOrNull(caches.ScanPins, row.PinNumber));
    // -1 means no control cell; an unknown cell number still sets the link, to null.
    if (row.ControlCellNumber != -1) cell->SetControlCell(Cached(caches.BoundaryCells, CellKey(row.ControlCellNumber)));
    if (row.TargetCellNumber != -1) cell->SetTargetCell(Cached(caches.BoundaryCells, CellKey(row.TargetCellNumber)));
  }
  for (const TOpCodeParameters& row : record.OpCodes) {
    std::unique_ptr<TInstructionOpCode> created;
    BuildOpCode(row, *entity, caches, created);
    if (created) entity->AddInstructionOpCode(std::move(created));
  }
  // Register associations come after opcodes so that their opcode names resolve to objects.
  for (const TRegisterAssociationParameters& row : record.RegisterAssociations) {
    std::unique_ptr<TRegisterAssociation> created;
    BuildRegisterAssociation(row, *entity, caches, created);
    if (created) entity->AddRegisterAssociation(std::move(created));
  }
  return entity;
}
