#pragma once
// ISave: what every save record is. A record is a plain class whose persisted fields are listed
// once in Fields() (see engine/serialization/record_text.h for the field kinds):
//
//   class CurrencySave : public ISave {
//   public:
//       int amount = 0;
//       void Fields(engine::FieldVisitor& f) override { f.Field("amount", amount); }
//   };
//
// Flush() runs just before the record is turned into text, for records that keep working state
// (maps, caches) apart from the fields they persist; the others leave it as it is.

#include "engine/serialization/record_text.h"

namespace Halcyon::Save {

class ISave {
public:
    virtual ~ISave() = default;
    virtual void Flush() {}
    virtual void Fields(engine::FieldVisitor& fields) = 0;
};

}  // namespace Halcyon::Save
