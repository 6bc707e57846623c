-- Descriptions of the data items, shown in the box under the record editor and on the help
-- pages: an item with a national definition is described by it, any other by its tool tip.
-- An item that names its own description keeps it.

INSERT OR IGNORE INTO DD_Dsp_String_EN (ResourceName, ResourceString)
SELECT DISTINCT 'dscDare' || d.DareTag, 'DARE Definition: ' || d.DareDescription
FROM DD_Dsp_Item AS i JOIN DD_Dsp_DareDescription_EN AS d ON d.DareTag = i.DareTag
WHERE ifnull(i.DescriptionRef, '') = '' AND ifnull(d.DareDescription, '') <> '';

UPDATE DD_Dsp_Item SET DescriptionRef = 'dscDare' || DareTag
WHERE ifnull(DescriptionRef, '') = '' AND ifnull(DareTag, '') <> ''
  AND 'dscDare' || DareTag IN (SELECT ResourceName FROM DD_Dsp_String_EN);

UPDATE DD_Dsp_Item SET DescriptionRef = TooltipRef
WHERE ifnull(DescriptionRef, '') = '' AND ifnull(TooltipRef, '') <> ''
  AND TooltipRef IN (SELECT ResourceName FROM DD_Dsp_String_EN WHERE ifnull(ResourceString, '') <> '');
