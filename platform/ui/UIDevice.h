#pragma once

#include <string>

// The phone the program plays: its model, system name and version, as the
// app reports them to the portal ("iPhone", "iOS", "8.0"). Tests and the
// command line may set other values. Main thread.
class UIDevice {
public:
    static UIDevice& currentDevice();

    const std::string& model() const { return m_model; }
    const std::string& systemName() const { return m_systemName; }
    const std::string& systemVersion() const { return m_systemVersion; }

    void setModel(std::string model) { m_model = std::move(model); }
    void setSystemName(std::string name) { m_systemName = std::move(name); }
    void setSystemVersion(std::string version) { m_systemVersion = std::move(version); }

private:
    UIDevice() = default;

    std::string m_model = "iPhone";
    std::string m_systemName = "iOS";
    std::string m_systemVersion = "8.0";
};
