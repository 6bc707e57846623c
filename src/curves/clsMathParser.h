#pragma once
// The formula evaluator: a formula is compiled once (StoreExpression) into a table of operations
// and evaluated many times (Eval) with the values given to its variables. Nothing is raised to
// the caller: StoreExpression returns False, Eval returns 0, and ErrorDescription says why.
// Formula texts come from users and exchange files, so the parse is a single loop over the text
// without recursion, bounded by fixed table sizes.
#include <QString>
#include <QStringList>
#include <vector>

class clsMathParser {
public:
    // Table sizes: entries (operations), variables, two-argument functions open at one time.
    static constexpr int kMaxEntries = 100;
    static constexpr int kMaxVars = 100;
    static constexpr int kMaxPendingFunctions = 20;

    clsMathParser() = default;
    // The table keeps pointers into itself, so a parser is moved, never copied.
    clsMathParser(const clsMathParser&) = delete;
    clsMathParser& operator=(const clsMathParser&) = delete;
    clsMathParser(clsMathParser&&) = default;
    clsMathParser& operator=(clsMathParser&&) = default;

    bool StoreExpression(const QString& text);
    QString Expression() const { return expression_; }
    int VarTop() const { return int(vars_.size()) - 1; }
    QString VarName(int i) const;           // empty above VarTop and for 0
    double VarValue(int i) const;           // 0 above VarTop
    void SetVarValue(int i, double value);  // ignored above VarTop
    QString AngleUnit() const { return angleUnit_; }
    void SetAngleUnit(const QString& unit);
    QString ErrorDescription() const { return error_; }
    double Eval();
    double Eval1(double x);
    void ET_Dump(int) const {}

    // The name-to-code map of the formula language (-1 for a name without an operation).
    static int OperationCode(const QString& name);
    static bool IsOneArgFunction(const QString& name);
    static bool IsTwoArgFunction(const QString& name);

private:
    struct Operand {
        int variableIndex = 0;
        QString variableName;
        double value = 0;
    };
    struct Entry {
        QString name;
        int code = -1;
        Operand op[2];
        int operandCount = 0;
        int target = 0;
        int targetOperand = 0;
        double result = 0;
        int position = 0;
        int priority = 0;
    };

    bool Parse(const QString& text);
    bool NewEntry(const QString& name, int operands, int position, int priority);
    bool ResolveToken(const QString& token, Operand& operand);
    bool BindVariable(const QString& name, Operand& operand);
    bool Fail(const QString& message);
    void Link();
    double EvaluateTable();
    double Compute(int index, const Entry& e, double a, double b) const;
    double Percent(int index) const;
    QString EvaluationError(const Entry& e, double a, double b) const;

    QString expression_;
    QString error_;
    bool parsed_ = false;
    std::vector<Entry> entries_{1};  // entry 0 is never filled
    std::vector<Operand> vars_{1};   // variable 0 is never filled
    std::vector<int> order_;         // entry indices, highest priority first
    std::vector<std::pair<Operand*, int>> bound_;  // operands that take a variable's value
    // The evaluation order with what each step reads and writes, so that evaluating touches
    // nothing else of the table.
    struct Step {
        int code;
        int index;
        const double* a;
        const double* b;
        double* result;
        double* target;  // nullptr for the last step computed
    };
    std::vector<Step> steps_;
    QString angleUnit_ = QStringLiteral("RAD");
    double angleFactor_ = 1;
};
