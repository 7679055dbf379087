#pragma once
// Facility records of the special buildings and the labels.

// New-city reset of the label layer, the labels, the facility records and
// the thing table's types and headings.
void ResetLabelsAndFacilities();
