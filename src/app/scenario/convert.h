#pragma once

#include <string>

#include "app/scenario/node.h"
#include "app/scenario/script.h"
#include "engine/reflection.h"

namespace scenario {

// Turns what a script wrote into a value of a field's type. A path operand has
// been walked already (target). False with a reason when the types differ.
bool toFieldValue(const engine::FieldType& type, const Operand& written, const Node* target,
                  engine::Value& out, std::string& error);

}  // namespace scenario
