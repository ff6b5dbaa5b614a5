#pragma once

#include "Controller/ZRSDK/ZRBaseRequest.h"

#include <memory>
#include <string>

// The client's POST request: an HTML form to the secure address with the
// parameters as they are, or to the plain address with "nonce" added and
// "sign" after the fields in ascending key order; or a JSON body (not
// signed). A text parameter is one field; a list parameter is one field per
// element under its key, and is not part of the signature; values of any
// other kind are not sent.
class ZRPostRequest : public ZRBaseRequest {
public:
    static std::shared_ptr<ZRPostRequest> createWitSecurehUrl_PostParams(std::string url, Dictionary params);
    static std::shared_ptr<ZRPostRequest> createWithUnsafeUrl_PostParams_ClientSecret(std::string url, Dictionary params, std::string_view clientSecret);
    static std::shared_ptr<ZRPostRequest> createWithUrl_JsonPostParams(std::string url, Dictionary jsonParams);

    explicit ZRPostRequest(std::string url);

    // Adds the file under the form field "file"; the form goes out as
    // multipart data.
    void addPostFile(const std::string& path);

    void start() override;

    std::string postUrl;
    Dictionary postJsonParameters;

private:
    void addFormFields(const Dictionary& params, bool sorted);
    void preparePostJsonRequest();
};
