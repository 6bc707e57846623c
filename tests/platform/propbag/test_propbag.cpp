/*
 * Exercises a bag of named values that stores only what differs from a default, the loading of an
 * object from such a bag, and access to QObject members by name at run time. One probe class
 * serves the loading and the late-binding tests: its property table and invokable methods are what
 * the lookup by name finds, and its read and write methods move its fields to and from a bag. The
 * moc output is included at the file's end because the probe declares Q_OBJECT in this source
 * file, not in a header.
 */
#include "platform/propbag/LateBinding.h"
#include "platform/propbag/PropertyBag.h"

#include <QFont>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(PropertyBag, WritesOnlyWhatDiffersFromTheDefault)
{
    struct Case { const char* name; Variant value; Variant defaultValue; bool stored; };
    // Equality here is looser than plain numeric conversion: true would convert to 1, yet against
    // a default of -1 it counts as equal and nothing is stored.
    const Case cases[] = {
        {"ValueWidth", QVariant::fromValue<short>(-1), QVariant::fromValue<short>(-1), false},
        {"BoundsMin", 0.0, QVariant::fromValue<short>(0), false},          // numbers by value across kinds
        {"BoundsMax", 2.5, QVariant::fromValue<short>(0), true},
        {"AllowBlank", true, true, false},
        {"LabelVisible", false, true, true},
        {"AllowZero", true, -1, false},                                     // True is -1
        {"Label", "", "", false},
        {"Text", "U", "", true},
        {"DataItemName", "freq", "Freq", true},                            // texts compare exactly
        {"Font", QFont("Arial", 9), QFont("Arial", 9), true},              // a font is always stored
        {"MouseIcon", Variant(), Variant(), false},                        // absent picture = default
        {"Picture", QPixmap(4, 4), Variant(), true},
    };
    for (const Case& c : cases) {
        PropertyBag bag;
        bag.WriteProperty(c.name, c.value, c.defaultValue);
        EXPECT_EQ(bag.Contains(c.name), c.stored) << c.name;
        if (!c.stored) {
            // An entry that was left out reads back as whatever default the reader passes, so
            // reader and writer must name the same default for a property.
            EXPECT_TRUE(PropertyBag::EqualsDefault(bag.ReadProperty(c.name, c.defaultValue), c.defaultValue)) << c.name;
        }
    }
}

TEST(PropertyBag, RoundTripKeepsOrderAndDropsStaleEntries)
{
    PropertyBag bag;
    bag.WriteProperty("Label", "Frequency", "");
    bag.WriteProperty("ValueWidth", 8, -1);
    bag.WriteProperty("MaxLength", 20, 0);
    EXPECT_EQ(bag.Names(), QStringList({"Label", "ValueWidth", "MaxLength"}));
    EXPECT_EQ(bag.ReadProperty("valuewidth", -1).toInt(), 8);   // names without regard to case
    EXPECT_EQ(bag.ReadProperty("Missing", "dflt").toString(), "dflt");
    // The log keeps each name as it was asked for, in order of reading, found or not; the Names
    // call before it leaves no entry.
    EXPECT_EQ(bag.ReadLog(), QStringList({"valuewidth", "Missing"}));

    // Writing the default again removes the earlier value.
    bag.WriteProperty("ValueWidth", -1, -1);
    EXPECT_FALSE(bag.Contains("ValueWidth"));
    EXPECT_EQ(bag.ReadProperty("ValueWidth", -1).toInt(), -1);
}

namespace {
// QObject has to be the first base for moc to accept the class. The MEMBER properties can be
// written by name, while the one with just a READ accessor cannot.
class Probe : public QObject, public StoredProperties {
    Q_OBJECT
    Q_PROPERTY(QString Label MEMBER label)
    Q_PROPERTY(int ValueWidth MEMBER valueWidth)
    Q_PROPERTY(qint32 UnmodifiedColor MEMBER unmodifiedColor)
    Q_PROPERTY(QString ReadOnly READ ReadOnly)
public:
    QString label;
    int valueWidth = 0;
    qint32 unmodifiedColor = 0;
    bool inited = false;
    QString ReadOnly() const { return "fixed"; }

    // The non-const reference makes the message an output, which late binding has to copy back
    // into the caller's argument list.
    Q_INVOKABLE bool Validate(QString& message)
    {
        message = "Value required";
        return false;
    }
    Q_INVOKABLE int Add(int a, double b) { return a + int(b); }
    Q_INVOKABLE void Clear() { label.clear(); }

    // These values must equal the defaults named in ReadProperties and WriteProperties; otherwise
    // a fresh object would write entries although nothing was changed.
    void InitProperties() override
    {
        inited = true;
        label = "";
        valueWidth = -1;
    }
    void ReadProperties(const PropertyBag& bag) override
    {
        valueWidth = bag.ReadProperty("ValueWidth", -1).toInt();
        label = bag.ReadProperty("Label", "").toString();
    }
    // The colour is not written here, so it does not survive a save and load.
    void WriteProperties(PropertyBag& bag) const override
    {
        bag.WriteProperty("ValueWidth", valueWidth, -1);
        bag.WriteProperty("Label", label, "");
    }
};
} // namespace

TEST(PropertyBag, ControlsLoadFromTheStoreOrTheirDefaults)
{
    Probe fresh;
    // A null bag selects InitProperties, the path of a newly made object.
    LoadProperties(fresh, nullptr);
    EXPECT_TRUE(fresh.inited);
    PropertyBag saved;
    fresh.WriteProperties(saved);
    EXPECT_TRUE(saved.IsEmpty());

    PropertyBag bag;
    bag.Set("Label", "Emission");
    Probe loaded;
    LoadProperties(loaded, &bag);
    // With a bag, ReadProperties alone fills the object. ValueWidth is absent from this bag and so
    // comes from the default in that call.
    EXPECT_FALSE(loaded.inited);
    EXPECT_EQ(loaded.label, "Emission");
    EXPECT_EQ(bag.ReadLog(), QStringList({"ValueWidth", "Label"}));

    PropertyHost host;
    host.SetAmbientFont(QFont("Arial", 9));
    EXPECT_EQ(host.AmbientFont().value<QFont>().family(), "Arial");
    QSignalSpy spy(&host, &PropertyHost::propertyChanged);
    host.PropertyChanged(&loaded, "Label");
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][1].toString(), "Label");
}

TEST(LateBinding, MissingMembersArePassedOverNeverCreated)
{
    Probe p;
    struct Case { const char* name; Variant value; bool set; };
    // A value that cannot be converted is refused like a missing property: the font leaves
    // ValueWidth at the 12 set from the text "12".
    const Case cases[] = {
        {"Label", "Freq", true},
        {"ValueWidth", "12", true},              // converted to the property's type
        {"UnmodifiedColor", 0xFF0000, true},
        {"ReadOnly", "x", false},
        {"SecretColor", 255, false},             // the control lacks it
        {"ValueWidth", QVariant::fromValue(QFont()), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LateBinding::Set(&p, c.name, c.value), c.set) << c.name;
    EXPECT_EQ(p.label, "Freq");
    EXPECT_EQ(p.valueWidth, 12);
    EXPECT_EQ(p.unmodifiedColor, 0xFF0000);
    // QObject::setProperty would add an unknown name as a dynamic property, and a misspelt name
    // would then seem to work.
    EXPECT_TRUE(p.dynamicPropertyNames().isEmpty());

    // Starts as true so that the check below proves the lookup wrote false.
    bool found = true;
    EXPECT_TRUE(IsEmpty(LateBinding::Get(&p, "SecretColor", &found)));
    EXPECT_FALSE(found);
    EXPECT_EQ(LateBinding::Get(&p, "ReadOnly").toString(), "fixed");
    EXPECT_FALSE(LateBinding::HasProperty(&p, "Nope"));
    EXPECT_TRUE(LateBinding::HasMethod(&p, "Validate"));
}

TEST(LateBinding, CallsMethodsWithConversionAndReferenceArguments)
{
    Probe p;
    p.label = "x";
    QVariantList args{QString()};
    Variant result;
    ASSERT_TRUE(LateBinding::Call(&p, "Validate", args, &result));
    EXPECT_EQ(result.toBool(), false);
    EXPECT_EQ(args[0].toString(), "Value required");

    // The text "2" becomes the int 2 and 3.7 stays a double that Add cuts to 3, hence 5.
    QVariantList numbers{"2", 3.7};
    ASSERT_TRUE(LateBinding::Call(&p, "Add", numbers, &result));
    EXPECT_EQ(result.toInt(), 5);

    EXPECT_TRUE(LateBinding::Call(&p, "Clear"));
    EXPECT_EQ(p.label, "");
    EXPECT_FALSE(LateBinding::Call(&p, "ShowRecord"));
    // One argument for a method of two parameters is a failed call; the missing one is not filled
    // in.
    QVariantList wrongCount{1};
    EXPECT_FALSE(LateBinding::Call(&p, "Add", wrongCount));
}

#include "test_propbag.moc"
